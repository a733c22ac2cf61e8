#pragma once
// The EQ graph's plot geometry: where the plot sits inside the graph's client rectangle, how a
// frequency and a gain map to pixels and back, where the grid lines and labels go, and where the
// filter thumbs and the Q markers of a band sit. Plain data, recomputed on every size or setting
// change, used on the UI thread.
//
// The frequency axis runs logarithmically from zeroXFreq at the plot's left edge to 24000 Hz at its
// right edge; the dB axis from dbMax at the top to dbMin at the bottom of the last whole grid row.
//
// A geometry that cannot hold a plot (a client smaller than its margins, as in a first layout
// pass, a minimised window or a hidden page; nKedu below 1; dbMax not above dbMin; zeroXFreq
// outside 1 … 23999 Hz) is invalid. Callers place and paint nothing and ignore thumb events while it
// is; the mappings still return finite numbers, never NaN or infinity. Pixel results are kept
// inside the client rectangle.

#include <array>
#include <cstdint>

// A rectangle with exclusive right and bottom edges: a widget of w × h pixels is {0, 0, w, h}.
struct EqRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const EqRect&) const = default;
};

struct EqPoint
{
    int x = 0;
    int y = 0;

    bool operator==(const EqPoint&) const = default;
};

// The graph's settings, named as the layout names them.
struct EqGeometrySettings
{
    int ldist = 36; // left margin of the plot, pixels (the dB labels live in it)
    int tdist = 18; // top margin
    int bdist = 16; // bottom margin (the frequency labels live in it)
    int rdist = 0; // right margin
    int dbMax = 12; // top of the dB axis
    int dbMin = -24; // bottom of the dB axis
    int nKedu = 12; // grid rows
    int dbKeduVal = 6; // rows whose dB value is a multiple of this carry a label (0: none)
    int zeroXFreq = 10; // frequency at the plot's left edge, Hz

    bool operator==(const EqGeometrySettings&) const = default;
};

// One horizontal grid line and its label.
struct EqGridRow
{
    int y = 0;
    int dB = 0;
    bool labelled = false;
    EqRect labelRect; // the label is drawn right-aligned on one line at the top of this rectangle
};

// One vertical grid line and its label.
struct EqGridColumn
{
    double frequency = 0.0;
    int x = 0;
    const char* label = nullptr; // "20Hz" … "20kHz", or null for an unlabelled line
    EqPoint labelTopLeft;
};

class EqGeometry
{
public:
    static constexpr double kTopFrequency = 24000.0; // right edge of the plot
    static constexpr int kFilterLineDb = -15; // the filter thumbs ride on this line
    static constexpr int kGridColumnCount = 29;
    // Where the filter thumbs go for frequencies outside the range their curve is computed in.
    static constexpr double kFilterMinFrequency = 10.0;
    static constexpr double kHighPassMaxFrequency = 21000.0;
    static constexpr double kLowPassMaxFrequency = 20600.0;
    static constexpr double kHighPassBelowRange = 17.0;
    static constexpr double kLowPassBelowRange = 14.5;
    static constexpr double kFilterAboveRange = 22000.0;
    // A Q marker sits this many pixels from its band's centre, less the Q table index nearest to 3·Q.
    static constexpr int kQMarkerReach = 120;

    EqGeometry();
    explicit EqGeometry(const EqGeometrySettings& settings, const EqRect& client = {});

    void SetSettings(const EqGeometrySettings& settings);
    void SetClient(const EqRect& client);
    const EqGeometrySettings& Settings() const { return m_settings; }
    const EqRect& Client() const { return m_client; }
    bool IsValid() const { return m_valid; }

    // Derived values (0 while invalid).
    int RowH() const { return m_rowH; }
    int EffBottom() const { return m_effBottom; } // bdist plus what the whole rows leave over
    int PlotW() const { return m_plotW; }
    int PlotH() const { return m_plotH; }
    double XStep() const { return m_xStep; } // pixels between curve points, plotW / 1024
    double PxPerDecade() const { return m_pxPerDecade; }
    double PxPerDb() const { return m_pxPerDb; }
    double LogZero() const { return m_logZero; } // log10(zeroXFreq)
    int PlotLeft() const { return m_client.left + m_settings.ldist; }
    int PlotTop() const { return m_client.top + m_settings.tdist; }
    int PlotRight() const { return m_client.right - m_settings.rdist; }
    int PlotBottom() const { return m_client.top + m_settings.tdist + m_plotH; }

    // Frequency (Hz) → x and gain (dB) → y, rounded half up (trunc(v + 0.5), toward zero).
    int XFromFreq(double hz) const;
    int YFromGain(double dB) const;
    // The same with the fraction dropped instead of rounded (the Q markers of ShowQMarkers).
    int XFromFreqTruncated(double hz) const;
    int YFromGainTruncated(double dB) const;
    // x → frequency (Hz) and y → gain (dB); the pixel is taken inside the client rectangle first.
    double FreqFromX(int x) const;
    double GainFromY(int y) const;

    // Curve points: x of point i (0 … 1023), the y of 0 dB, and the y of a value in dB, kept within
    // a few pixels around the client rectangle (NaN reads as 0 dB).
    double PointX(int i) const;
    double ZeroDbY() const;
    double CurveY(double dB) const;

    // Grid: nKedu + 1 rows from dbMax down (none while invalid) and the 29 columns.
    int GridRowCount() const;
    EqGridRow GridRow(int k) const;
    int GridColumnCount() const { return m_valid ? kGridColumnCount : 0; }
    EqGridColumn GridColumn(int k) const;

    // The −15 dB line the filter thumbs ride on, and their centres for a filter frequency: a
    // high-pass below 10 Hz sits at 17 Hz and one above 21000 Hz at 22000 Hz; a low-pass below 10 Hz
    // at 14.5 Hz and one above 20600 Hz at 22000 Hz.
    int FilterLineY() const;
    static double HighPassThumbFrequency(double hz);
    static double LowPassThumbFrequency(double hz);
    EqPoint HighPassThumbCentre(double hz) const;
    EqPoint LowPassThumbCentre(double hz) const;

    // How far each Q marker sits from its band's centre for a quality q: 120 less the index of the
    // Q table entry nearest to trunc(300·q). Q 0.40 gives 101.
    static int QMarkerDistance(double q);

private:
    void Recompute();
    int ClampX(double x) const;
    int ClampY(double y) const;

    EqGeometrySettings m_settings;
    EqRect m_client;
    bool m_valid = false;
    int m_rowH = 0;
    int m_effBottom = 0;
    int m_plotW = 0;
    int m_plotH = 0;
    double m_xStep = 0.0;
    double m_pxPerDecade = 0.0;
    double m_pxPerDb = 0.0;
    double m_logZero = 1.0;
};
