#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

class DigitEdit;
class TF_Main;

// One thing a user does, and how to tell it when a walk is replayed by hand.
struct UserAction {
    std::string what;
    std::function<void()> run;
};

// Picks at random what a user could do next on the page that is shown: type into an edit or
// delete from it, switch a row, pick a load type or the support, click a tab or a button.
// Everything goes through mouse and key events, so the typing limits, the refusable page
// changes and the disabled controls work as they do for a user. The same seed gives the
// same walk.
class UserWalk {
  public:
    UserWalk(TF_Main& window, std::uint32_t seed);

    UserAction next();

  private:
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    std::string interesting_text(const DigitEdit* edit);

    UserAction edit_text(DigitEdit* edit);
    UserAction switch_row(int row);
    UserAction pick_load_type(int row);
    UserAction pick_support();
    UserAction click_tab();

    TF_Main& window_;
    std::mt19937 random_;
};
