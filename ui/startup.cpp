#include "startup.h"

#include "U_Main.h"
#include "U_Result.h"
#include "sheet_actions.h"

std::unique_ptr<TF_Main> create_windows() {
    auto F_Main = std::make_unique<TF_Main>();
    auto* FResult = new TFResult(F_Main.get());
    F_Main->setResultWindow(FResult);
    new SheetActions(FResult, F_Main.get());
    return F_Main;
}
