#pragma once

#include <functional>
#include <utility>

// A pointer to a window that is made the first time the pointer is followed, by the maker it
// was given, rather than at start. Without a maker it is a null pointer.
template <class Window> class MadeOnFirstUse {
  public:
    void set_maker(std::function<Window*()> maker) {
        maker_ = std::move(maker);
        made_ = nullptr;
    }

    Window* get() const {
        if (!made_ && maker_)
            made_ = std::exchange(maker_, nullptr)();
        return made_;
    }
    Window* operator->() const { return get(); }
    Window& operator*() const { return *get(); }
    operator Window*() const { return get(); }

  private:
    mutable std::function<Window*()> maker_;
    mutable Window* made_ = nullptr;
};
