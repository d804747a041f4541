#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <string>
#include <vector>

class TF_Main;
class TFResult;

// What the result window must show for the values that the input window shows, worked
// out through the model from the window's texts and choices alone: fresh slots, never
// the window's own.
struct ExpectedLabel {
    std::string name;
    QString text;
};

struct ExpectedResult {
    std::string unusable;         // why the texts could give no result; empty when they can
    std::array<QImage, 3> images; // shear force, bending moment, deflection
    std::vector<ExpectedLabel> labels;
};

ExpectedResult expected_result(const TF_Main& window);

// A text for a report, its CR LF line breaks written out so that it keeps to one line.
std::string one_line(const QString& text);

// The differences between what the result window shows and what it must show, one line
// each; empty when there are none.
std::vector<std::string> result_differences(const TFResult& shown, const ExpectedResult& expected);
