#pragma once

#include <QString>
#include <QStringList>

#include <random>
#include <string>
#include <vector>

class TF_Main;
class TFResult;

// One beam typed into the window and written as a row of a batch table.
struct Beam {
    int span;
    bool fixed;
    QString I, E;
    struct Load {
        int type, a, b, w;
    };
    std::vector<Load> loads;
};

// A beam the window may compute or refuse: odd sizes, loads that miss the beam.
Beam random_beam(std::mt19937& rng);

// The row under batch_header(): name, span, support, I, E, then ten loads.
std::string csv_row(const Beam& beam);

// Types the span, the support, I and E into the window's first two pages.
void type_beam(TF_Main& window, const Beam& beam);

// The numbers of the result window's eight labels, in the order of the batch's columns.
QStringList shown_figures(const TFResult& result);

// Types the beam's loads into the window's rows: every row's type first, then the values,
// so that no later pick of a type clamps a value already typed.
void type_loads(TF_Main& window, const Beam& beam);

// Whether every load row of the window holds what was typed into it. Picking a row's type
// sends the rows through the slots and back, clamped as the slots take them (a load off the
// beam is drawn onto it); the window then computes another beam than the row gives the batch.
bool rows_as_typed(const TF_Main& window, const Beam& beam);
