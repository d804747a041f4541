#pragma once

#include "tests/support/batch_header.h"

#include <QIODevice>

#include <algorithm>
#include <random>
#include <string>

// A batch table of random beams, made as it is read, so that no table of that size sits in
// memory: spans up to 6000 mm, one to ten loads of mixed types, every beam computable.
class RandomBeams : public QIODevice {
  public:
    RandomBeams(long long rows, unsigned seed) : rows_(rows), rng_(seed) {
        pending_ = batch_header() + '\n';
    }

    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 size) override {
        while (qint64(pending_.size()) < size && made_ < rows_)
            add_row();
        const auto n = std::min<qint64>(size, qint64(pending_.size()));
        std::copy_n(pending_.data(), n, data);
        pending_.erase(0, std::size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    int whole(int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng_); }

    void add_row() {
        static const char* const types[] = {"uniform", "point", "partial"};
        static const char* const moduli[] = {"90000", "80000", "115000", "130000", "2100000"};
        const int span = whole(2, 6000);
        std::string row = "beam" + std::to_string(made_++);
        row += ',' + std::to_string(span);
        row += whole(0, 1) ? ",fix," : ",pin,";
        row += std::to_string(whole(1000000, 999999999));
        row += ',';
        row += moduli[whole(0, 4)];
        const int loads = whole(1, 10);
        for (int n = 0; n < 10; ++n) {
            if (n >= loads) {
                row += ",,,,";
                continue;
            }
            const int a = whole(0, span);
            row += ',';
            row += types[whole(0, 2)];
            row += ',' + std::to_string(a);
            row += ',' + std::to_string(whole(0, span - a));
            row += ',' + std::to_string(whole(1, 9999));
        }
        row += '\n';
        pending_ += row;
    }

    long long rows_;
    long long made_ = 0;
    std::mt19937 rng_;
    std::string pending_;
};
