#pragma once

#include <string>

// The header of a batch table with columns for `loads` loads (1 ... 10), without its line
// end: name,span,support,I,E,type1,a1,b1,w1,...
std::string batch_header(int loads = 10);
