#include "tests/support/batch_header.h"

std::string batch_header(int loads) {
    std::string header = "name,span,support,I,E";
    for (int n = 1; n <= loads; ++n)
        for (const char* kind : {"type", "a", "b", "w"}) {
            header += ',';
            header += kind;
            header += std::to_string(n);
        }
    return header;
}
