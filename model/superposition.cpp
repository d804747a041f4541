#include "model/superposition.h"

namespace {

template <class Method> double sum_slots(const TKaSlots& ka, double x, Method method) {
    double sum = 0.0;
    for (const TKa& slot : ka)
        sum += (slot.*method)(x);
    return sum;
}

} // namespace

double calc_q_x(const TKaSlots& ka, double x) {
    return sum_slots(ka, x, &TKa::calcq);
}
double calc_m_x(const TKaSlots& ka, double x) {
    return sum_slots(ka, x, &TKa::calcm);
}
double calc_d_x(const TKaSlots& ka, double x) {
    return sum_slots(ka, x, &TKa::calcd);
}
