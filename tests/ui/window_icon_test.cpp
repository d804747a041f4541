#include "ui/U_Main.h"
#include "ui/U_Result.h"
#include "ui/startup.h"

#include <QIcon>
#include <QWindow>

#include <gtest/gtest.h>

#include <utility>

namespace {

// The sizes that packaging/ renders from the SVG and the resource carries.
constexpr int rendered_sizes[] = {16, 32, 48, 64, 128, 256};

TEST(WindowIcon, BothWindowsCarryTheProgramIconAtEachRenderedSize) {
    const auto F_Main = create_windows();
    const std::pair<const char*, QWidget*> windows[] = {{"F_Main", F_Main.get()},
                                                        {"FResult", F_Main->FResult}};
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        // The icon the window system is handed, as the window is shown.
        window->winId();
        ASSERT_NE(window->windowHandle(), nullptr);
        const QIcon icon = window->windowHandle()->icon();
        ASSERT_FALSE(icon.isNull());
        const QList<QSize> available = icon.availableSizes();
        for (const int size : rendered_sizes) {
            SCOPED_TRACE(size);
            const QSize square(size, size);
            EXPECT_TRUE(available.contains(square));
            EXPECT_EQ(icon.pixmap(square).size(), square);
        }
    }
}

} // namespace
