// The Qt backend's side of accessibility.h: the roles that the toolkit cannot know by
// itself, taught to it through an accessibility factory. Window thread only.
#pragma once

namespace platform::forms::qt {

// Makes a form's widget a window named by its caption, and the standard error report an
// alert named by its message. Idempotent; every form calls it when it is created.
void installAccessibleRoles();

}  // namespace platform::forms::qt
