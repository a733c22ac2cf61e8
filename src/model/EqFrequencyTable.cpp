#include "model/EqFrequencyTable.h"

#include <cmath>

EqFrequencyTable& EqFrequencyTable::Shared()
{
    static EqFrequencyTable table;
    return table;
}

double EqFrequencyTable::Build(double startFrequency)
{
    std::call_once(m_once, [this, startFrequency] {
        // Written so that NaN falls back to the lower bound.
        double fmin = kMinStart;
        if (startFrequency > kMaxStart)
            fmin = kMaxStart;
        else if (startFrequency > kMinStart)
            fmin = startFrequency;

        const double b = std::log10(fmin * kPi / (kEqSampleRate / 2.0));
        const double step = (std::log10(kPi) - b) / kEqPoints;
        for (size_t i = 0; i < kEqPoints; ++i) {
            const double w = std::pow(10.0, b + static_cast<double>(i) * step);
            const double half = std::sin(w / 2.0);
            const double full = std::sin(w);
            m_omega[i] = w;
            m_phi[i] = half * half;
            m_sin2[i] = full * full;
        }
        // Publishing the start frequency marks the arrays as complete for every reader.
        m_start.store(fmin, std::memory_order_release);
    });
    return m_start.load(std::memory_order_acquire);
}
