#include "window/testing/form1_fixture.h"

#include <QApplication>
#include <QtTest/QTest>

#include "platform/forms/qt/testing/message_box_closer.h"
#include "platform/forms/qt/testing/qt_test_application.h"

namespace window::testing {

Form1Test::Form1Test() {
  platform::forms::testing::testApplication();
}

Form1Test::~Form1Test() = default;

void Form1Test::openWindow(platform::FileSystem& fileSystem) {
  form_ = std::make_unique<TForm1>(digits_, fileSystem);
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  platform::forms::testing::processEventsFor(50);
}

void Form1Test::openWindow() {
  openWindow(platform::defaultFileSystem());
}

void Form1Test::type(const std::string& keys) {
  QTest::keyClicks(form_->Edit1, QString::fromStdString(keys));
}

void Form1Test::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(form_->Edit1, key, modifiers);
}

void Form1Test::playGame(char digit, int stakeItem) {
  form_->RadioGroup1->setItemIndex(stakeItem);
  type(std::string(1, digit));
  pressKey(Qt::Key_Return);
}

void Form1Test::reactivateWindow() {
  ASSERT_TRUE(platform::forms::testing::activateAgain(*form_));
}

bool Form1Test::fieldHasFocus() const {
  return QApplication::focusWidget() == form_->Edit1;
}

std::string windows1251(const std::string& utf8) {
  std::string bytes;
  const QString text = QString::fromStdString(utf8);
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
      bytes += static_cast<char>(u);
    } else if (u >= 0x0410 && u <= 0x044f) {  // А to я, in code page order from 0xC0
      bytes += static_cast<char>(0xc0 + (u - 0x0410));
    } else if (u == 0x0401) {
      bytes += static_cast<char>(0xa8);  // Ё
    } else if (u == 0x0451) {
      bytes += static_cast<char>(0xb8);  // ё
    } else {
      ADD_FAILURE() << "no Windows-1251 byte for U+" << std::hex << int(u) << " in this helper";
    }
  }
  return bytes;
}

}  // namespace window::testing
