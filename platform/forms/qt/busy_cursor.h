// BusyCursor: the busy cursor over every window of the program for as long as it lives, for
// work that runs to its end within one event and keeps the window from answering meanwhile.
// The ordinary cursor comes back however the work ends, an error included. Guards nest.
// Window thread only.
#pragma once

namespace platform::forms {

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace platform::forms
