#include "ui/startup.h"

#include "ui/U_Main.h"
#include "ui/U_Result.h"
#include "ui/sheet_actions.h"

#include <QIcon>

// The program's icon at each size rendered from its SVG, so that none is scaled at run time.
// Outside any namespace: Q_INIT_RESOURCE declares the resource's function where it stands.
static QIcon program_icon() {
    // The resource sits in a static library, whose resources the linker keeps only on call.
    Q_INIT_RESOURCE(app_icon);
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

std::unique_ptr<TF_Main> create_windows() {
    const QIcon icon = program_icon();
    auto F_Main = std::make_unique<TF_Main>();
    F_Main->setWindowIcon(icon);
    auto* FResult = new TFResult(F_Main.get());
    FResult->setWindowIcon(icon);
    F_Main->set_result_window(FResult);
    new SheetActions(FResult, F_Main.get());
    return F_Main;
}
