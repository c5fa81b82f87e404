/*
 * Writes an 8x8 white RGB32 picture through chart's savePng, so tests get a real PNG file.
 */
#include "chart/testing/blank_picture.h"

#include <QImage>

#include "chart/chart_view.h"

namespace chart::testing {

void saveBlankPicture(platform::FileSystem& fileSystem, const std::string& path) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  savePng(fileSystem, image, path);
}

}  // namespace chart::testing
