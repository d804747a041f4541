#pragma once

#include <QString>

#include <random>
#include <string>
#include <vector>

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
