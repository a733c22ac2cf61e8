#pragma once
// The 1024 log-spaced angular frequencies (radians per sample at 48000 Hz) at which every EQ
// response is evaluated, plus what each evaluation shares per point.

#include <array>
#include <atomic>
#include <mutex>
#include <span>

inline constexpr int kEqPoints = 1024;
inline constexpr double kEqSampleRate = 48000.0;

class EqFrequencyTable
{
public:
    // A table that is not built yet. The program uses Shared(); separate instances let a caller
    // (a test, a tool) control when its table comes into existence.
    EqFrequencyTable() = default;
    EqFrequencyTable(const EqFrequencyTable&) = delete;
    EqFrequencyTable& operator=(const EqFrequencyTable&) = delete;

    // The process-wide table, unbuilt until the first Build().
    static EqFrequencyTable& Shared();

    // Builds the table once from startFrequency clamped to [10, 20] Hz; later calls, from any
    // thread, change nothing. Returns the start frequency in use.
    double Build(double startFrequency);

    bool IsBuilt() const { return m_start.load(std::memory_order_acquire) > 0.0; }
    // The start frequency in Hz, −1 until built.
    double StartFrequency() const { return m_start.load(std::memory_order_acquire); }

    // Only meaningful once IsBuilt() is true.
    // w[i] = 10^(b + i·step), b = log10(fmin·π/24000), step = (log10 π − b)/1024.
    std::span<const double, kEqPoints> Omega() const { return m_omega; }
    // What a biquad's magnitude needs per point besides its coefficients: φ = sin²(w/2)
    // (so that cos w = 1 − 2φ without the loss of 1 − cos w near w = 0) and sin² w.
    std::span<const double, kEqPoints> HalfAngleSinSquared() const { return m_phi; }
    std::span<const double, kEqPoints> SinSquared() const { return m_sin2; }
    // Point i in Hz: fmin·(24000/fmin)^(i/1024).
    double FrequencyHz(int i) const { return m_omega[static_cast<size_t>(i)] * kEqSampleRate / (2.0 * kPi); }

    static constexpr double kPi = 3.14159265358979323846;
    static constexpr double kMinStart = 10.0;
    static constexpr double kMaxStart = 20.0;

private:
    std::once_flag m_once;
    std::atomic<double> m_start {-1.0};
    std::array<double, kEqPoints> m_omega {};
    std::array<double, kEqPoints> m_phi {};
    std::array<double, kEqPoints> m_sin2 {};
};
