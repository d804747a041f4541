#include "tests/ui/saved_beam.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include "batch/batch_run.h"
#include "tests/batch/batch_in_memory.h"
#include "ui/U_Main.h"
#include "ui/beam_file_save.h"

std::vector<std::vector<QString>> batch_of_saved_beam(TF_Main& window, const QString& path) {
    auto* save = window.findChild<BeamFileSave*>();
    if (!save || !save->save_to(path)) {
        ADD_FAILURE() << "not saved to " << path.toStdString();
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    const BatchOutcome outcome = run_batch(in, out, {});
    if (outcome.status == BatchStatus::failed) {
        ADD_FAILURE() << "the batch failed on " << path.toStdString() << ": "
                      << outcome.why().toStdString();
        return {};
    }
    return csv_records(output);
}
