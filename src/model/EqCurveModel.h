#pragma once
// One channel's EQ response: its bands and filters as biquads, each slot's magnitude response at
// the 1024 points of the frequency table, and their sums. Plain data, used on the UI thread.

#include "model/EqBand.h"
#include "model/EqFrequencyTable.h"

#include <cstdint>
#include <span>
#include <vector>

// Slot-level maths, shared by the model and usable on its own.
namespace eq {

// Fills the normalised coefficients of `band` from its kind, type, frequency, gain, q and shelfQ
// at 48000 Hz. Pass types with a kind other than 1 (high-pass) or 2 (low-pass) keep the
// coefficients the record already holds; a shelf with a kind other than 2 or 3 becomes a
// pass-through.
void ComputeCoefficients(EqBand& band);

// Writes the slot's magnitude response in dB at every point of `table`, which must be built
// (IsBuilt()); uses the coefficients the record holds. Types 1, 2, 3 and 5 are
// scaled by gain / −12 (a −24 dB/octave slope counts as two second-order sections). Writes
// zeros when |gain| < 0.001.
void ComputeResponse(const EqBand& band, const EqFrequencyTable& table, std::span<double, kEqPoints> out);

} // namespace eq

class EqCurveModel
{
public:
    // Gains (and filter slopes) below this magnitude leave a slot out of the computation.
    static constexpr double kGainThreshold = 0.01;
    // A filter is computed only with its frequency inside its range.
    static constexpr double kFilterMinFrequency = 10.0;
    static constexpr double kHighPassMaxFrequency = 21000.0;
    static constexpr double kLowPassMaxFrequency = 20600.0;
    static constexpr int kFilterSlots = 4;

    // Uses the process-wide frequency table; another table can be given (it must outlive the model).
    EqCurveModel();
    explicit EqCurveModel(EqFrequencyTable& table);

    // Allocates count ordinary slots plus four filter slots and both sums, copies the first
    // count records of `bands` (their kind, type, frequency, gain, q and shelfQ), computes every
    // band with |gain| ≥ 0.01 and sums. Any earlier content is dropped and no filter is set.
    // Returns false, leaving the model as it was, for a negative count, a count whose storage
    // size cannot be represented, fewer than count records, or a failed allocation.
    bool InitBands(int32_t count, std::span<const EqBand> bands);
    // Replaces all ordinary bands of an allocated model of the same count: clears the
    // selection, zeroes both sums and every band response, recomputes and sums. Filters stay.
    // Returns false, changing nothing, when unallocated, count differs or bands are too few.
    bool SetAllBands(int32_t count, std::span<const EqBand> bands);
    // Replaces ordinary band `index` and clears the selection. A band whose |gain| is below
    // 0.01 leaves its response at zero; if the band was already at (about) 0 dB the call
    // returns false and the sums are left as they were, else the sums are re-formed. Any other
    // band is computed and selected. Returns false for an index that is not an ordinary band.
    bool SetBand(int32_t index, const EqBand& band);

    // Set the high-pass (slot count), low-pass (count + 1), second high-pass (count + 2) and
    // second low-pass (count + 3). The slot is computed when its frequency lies in range
    // (10 … 21000 Hz for high-pass, 10 … 20600 Hz for low-pass) and |slope| ≥ 0.01; the sums
    // are re-formed; the slot is selected when its frequency is in range, else the selection
    // is cleared. Returns false (changing nothing) on an unallocated model.
    bool SetHighPass(int32_t type, double frequency, double slope, double q);
    bool SetLowPass(int32_t type, double frequency, double slope, double q);
    bool SetHighPass2(int32_t type, double frequency, double slope, double q);
    bool SetLowPass2(int32_t type, double frequency, double slope, double q);

    // Selects an ordinary band or a filter slot that is set; anything else selects nothing (−1).
    void SelectBand(int32_t index);

    // Builds the frequency table from startFrequency if it does not exist yet, recomputes every
    // band with |gain| ≥ 0.01 and every set filter in range with |slope| ≥ 0.01, and sums.
    void RecalcAll(double startFrequency);

    // Frees all slots and sums and returns to the state of a fresh model.
    void ReleaseBands();

    bool IsAllocated() const { return !m_slots.empty(); }
    int32_t Count() const { return m_count; }
    int32_t Selected() const { return m_selected; }
    // The largest value the last summation stored into total or total2, never below 0.
    double Largest() const { return m_largest; }
    int32_t HighPass() const { return m_highPass; }
    int32_t LowPass() const { return m_lowPass; }
    int32_t HighPass2() const { return m_highPass2; }
    int32_t LowPass2() const { return m_lowPass2; }
    bool HasSecondFilter() const { return m_highPass2 >= 0 || m_lowPass2 >= 0; }

    // All count + 4 slots (empty when unallocated).
    std::span<const EqBand> Slots() const { return m_slots; }
    // One slot's response in dB (1024 values), or an empty span for an index that is not a slot.
    std::span<const double> Response(int32_t slot) const;
    // Ordinary bands plus high-pass and low-pass (1024 values, empty when unallocated).
    std::span<const double> Total() const { return m_total; }
    // Ordinary bands plus the second pair, formed only while a second filter is set.
    std::span<const double> Total2() const { return m_total2; }

    const EqFrequencyTable& Table() const { return *m_table; }

private:
    bool IsSlot(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < m_slots.size(); }
    std::span<double, kEqPoints> MutableResponse(int32_t slot);
    void ComputeSlot(int32_t slot);
    void ZeroResponse(int32_t slot);
    bool SetFilter(int32_t slotOffset, int32_t kind, double maxFrequency, int32_t& slotIndex, int32_t type,
        double frequency, double slope, double q);
    bool FilterInRange(int32_t slot) const;
    void Sum();

    EqFrequencyTable* m_table;
    std::vector<EqBand> m_slots;
    std::vector<double> m_responses; // kEqPoints values per slot, slot after slot
    std::vector<double> m_total;
    std::vector<double> m_total2;
    int32_t m_count = 0;
    int32_t m_selected = -1;
    int32_t m_highPass = -1;
    int32_t m_lowPass = -1;
    int32_t m_highPass2 = -1;
    int32_t m_lowPass2 = -1;
    double m_largest = 0.0;
};
