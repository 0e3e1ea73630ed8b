/*
 * Implements the easing curves declared in the header as pure functions of elapsed time t, start
 * b, change c and duration d, plus a dispatcher that picks a curve by number. Most curves first
 * scale t to a fraction u of the duration, or of half of it for the in-out forms so that u runs
 * from 0 to 2, and then evaluate a polynomial, trigonometric, exponential or piecewise shape. The
 * elastic curves share a private helper that turns an optional amplitude and period into the swing
 * size and a phase shift. No curve keeps state, so they can be called in any order.
 */
#include "dialogs/animation/AKEasing.h"

#include <cmath>

namespace AKEasing {

namespace {

// The sine curves use π/2 and π to map u from 0..1 onto a quarter or half turn; the elastic ones
// use 2π per period.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// A is the peak swing the elastic curve scales by; sigma is a time shift, in the units of t, that
// sets the sine's phase so the curve meets b + c at its end.
struct Amplitude {
    double A;
    double sigma;
};

// Without an amplitude, or with one smaller than the change, the curve swings by the change itself.
Amplitude AmplitudeRule(double a, bool aGiven, double c, double p)
{
    // Example: c = 100 and p = 300 give A = 100 and sigma = 75, a quarter period, so at the end
    // the sine term is sin(-π/2) = -1 and easeInElastic returns b + 100.
    if (!aGiven || a < std::fabs(c)) return {c, p / 4};
    // Here a ≥ |c|, so c / a stays within asin's domain; a = 200 and c = 100 give asin(0.5) = π/6
    // and sigma = p / 12.
    return {a, p / kTwoPi * std::asin(c / a)};
}

} // namespace

// Example: t = 50, d = 100, b = 10, c = 40 gives 30.
double linearTween(double t, double b, double c, double d) { return c * t / d + b; }

double easeInQuad(double t, double b, double c, double d)
{
    const double u = t / d;
    return c * u * u + b;
}

// Rewritten, this is c(2u - u²), whose slope is 0 at u = 1, so the motion slows to a stop.
double easeOutQuad(double t, double b, double c, double d)
{
    const double u = t / d;
    return -c * u * (u - 2) + b;
}

// Example with b = 0, c = 100, d = 100: t = 25 gives u = 0.5 and 12.5; t = 75 gives u = 1.5 and
// -50 × (0.5 × -1.5 - 1) = 87.5.
double easeInOutQuad(double t, double b, double c, double d)
{
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u + b;
    return -c / 2 * ((u - 1) * (u - 3) - 1) + b;
}

double easeInCubic(double t, double b, double c, double d)
{
    const double u = t / d;
    return c * u * u * u + b;
}

// Shifting u to run from -1 to 0 makes u³ + 1 climb from 0 to 1, the in-cubic mirrored.
double easeOutCubic(double t, double b, double c, double d)
{
    const double u = t / d - 1;
    return c * (u * u * u + 1) + b;
}

// In the second half v runs from -1 to 0, so (v³ + 2) / 2 covers 0.5 to 1 and meets the first half
// at u = 1.
double easeInOutCubic(double t, double b, double c, double d)
{
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u * u + b;
    const double v = u - 2;
    return c / 2 * (v * v * v + 2) + b;
}

double easeInQuart(double t, double b, double c, double d)
{
    const double u = t / d;
    return c * u * u * u * u + b;
}

// The power is even, so the sign is flipped to keep -(u⁴ - 1) rising from 0 to 1.
double easeOutQuart(double t, double b, double c, double d)
{
    const double u = t / d - 1;
    return -c * (u * u * u * u - 1) + b;
}

double easeInOutQuart(double t, double b, double c, double d)
{
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u * u * u + b;
    const double v = u - 2;
    return -c / 2 * (v * v * v * v - 2) + b;
}

double easeInQuint(double t, double b, double c, double d)
{
    const double u = t / d;
    return c * u * u * u * u * u + b;
}

double easeOutQuint(double t, double b, double c, double d)
{
    const double u = t / d - 1;
    return c * (u * u * u * u * u + 1) + b;
}

double easeInOutQuint(double t, double b, double c, double d)
{
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u * u * u * u + b;
    const double v = u - 2;
    return c / 2 * (v * v * v * v * v + 2) + b;
}

double easeInSine(double t, double b, double c, double d) { return -c * std::cos(t / d * kHalfPi) + c + b; }

double easeOutSine(double t, double b, double c, double d) { return c * std::sin(t / d * kHalfPi) + b; }

// cos(πt/d) falls from 1 to -1, so the factor -(cos - 1)/2 rises from 0 to 1.
double easeInOutSine(double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }

double easeInExpo(double t, double b, double c, double d)
{
    // The formula alone gives c × 2⁻¹⁰ at t = 0, about 0.98 for c = 1000, so the start is returned
    // exactly.
    if (t == 0) return b;
    return c * std::pow(2.0, 10 * (t / d - 1)) + b;
}

double easeOutExpo(double t, double b, double c, double d)
{
    // Likewise the formula stops at about 0.999c, so the end is returned exactly.
    if (t == d) return b + c;
    return c * (1 - std::pow(2.0, -10 * t / d)) + b;
}

double easeInOutExpo(double t, double b, double c, double d)
{
    if (t == 0) return b;
    if (t == d) return b + c;
    const double u = t / (d / 2);
    // At u = 1 both halves give c / 2 + b, so the curve is continuous at the midpoint.
    if (u < 1) return c / 2 * std::pow(2.0, 10 * (u - 1)) + b;
    return c / 2 * (2 - std::pow(2.0, -10 * (u - 1))) + b;
}

double easeInCirc(double t, double b, double c, double d)
{
    // A quarter circle: 1 - √(1 - u²) rises from 0 to 1 with slope 0 at the start.
    const double u = t / d;
    return -c * (std::sqrt(1 - u * u) - 1) + b;
}

double easeOutCirc(double t, double b, double c, double d)
{
    const double u = t / d - 1;
    return c * std::sqrt(1 - u * u) + b;
}

double easeInOutCirc(double t, double b, double c, double d)
{
    const double u = t / (d / 2);
    if (u < 1) return -c / 2 * (std::sqrt(1 - u * u) - 1) + b;
    const double v = u - 2;
    return c / 2 * (std::sqrt(1 - v * v) + 1) + b;
}

double easeInElastic(double t, double b, double c, double d, double a, double p)
{
    if (t == 0) return b;
    const double u = t / d;
    if (u == 1) return b + c;
    // A missing period defaults to three tenths of the duration.
    if (p == -1) p = 0.3 * d;
    const Amplitude amp = AmplitudeRule(a, a != -1, c, p);
    const double w = u - 1;
    // 2^(10w) grows from 2⁻¹⁰ to 1 as w goes from -1 to 0, so the swings get bigger toward the
    // end.
    return -(amp.A * std::pow(2.0, 10 * w) * std::sin((w * d - amp.sigma) * kTwoPi / p)) + b;
}

double easeOutElastic(double t, double b, double c, double d, double a, double p)
{
    if (t == 0) return b;
    const double u = t / d;
    if (u == 1) return b + c;
    // Unlike easeInElastic, this curve and the in-out one treat 0 as not given.
    if (p == 0) p = 0.3 * d;
    const Amplitude amp = AmplitudeRule(a, a != 0, c, p);
    // 2^(-10u) decays from 1, so the swings around b + c die out over time.
    return amp.A * std::pow(2.0, -10 * u) * std::sin((u * d - amp.sigma) * kTwoPi / p) + c + b;
}

double easeInOutElastic(double t, double b, double c, double d, double a, double p)
{
    if (t == 0) return b;
    const double u = t / (d / 2);
    if (u == 2) return b + c;
    // The in-out form uses a longer default period, 0.45 × d, and halves each half's swing.
    if (p == 0) p = 0.45 * d;
    const Amplitude amp = AmplitudeRule(a, a != 0, c, p);
    const double w = u - 1;
    if (u < 1) return -0.5 * (amp.A * std::pow(2.0, 10 * w) * std::sin((w * d - amp.sigma) * kTwoPi / p)) + b;
    return amp.A * std::pow(2.0, -10 * w) * std::sin((w * d - amp.sigma) * kTwoPi / p) * 0.5 + c + b;
}

double easeInBack(double t, double b, double c, double d, double s)
{
    if (s == -1) s = 1.70158;
    const double u = t / d;
    // With the default s, u = 0.5 gives about -0.0877c, so the value first dips below b.
    return c * u * u * ((s + 1) * u - s) + b;
}

double easeOutBack(double t, double b, double c, double d, double s)
{
    if (s == -1) s = 1.70158;
    const double u = t / d - 1;
    return c * (u * u * ((s + 1) * u + s) + 1) + b;
}

double easeInOutBack(double t, double b, double c, double d, double s)
{
    if (s == -1) s = 1.70158;
    const double u = t / (d / 2);
    // With the default s, s2 is about 2.5949, a larger overshoot for each half.
    const double s2 = 1.525 * s;
    if (u < 1) return c / 2 * (u * u * ((s2 + 1) * u - s2)) + b;
    const double v = u - 2;
    return c / 2 * (v * v * ((s2 + 1) * v + s2) + 2) + b;
}

// Runs easeOutBounce backwards in time and flips it in value.
double easeInBounce(double t, double b, double c, double d) { return c - easeOutBounce(d - t, 0, c, d) + b; }

double easeOutBounce(double t, double b, double c, double d)
{
    const double u = t / d;
    // 7.5625 is 2.75², so the first arc reaches exactly c at u = 1/2.75.
    if (u < 1 / 2.75) return c * (7.5625 * u * u) + b;
    if (u < 2 / 2.75) {
        const double v = u - 1.5 / 2.75;
        return c * (7.5625 * v * v + 0.75) + b;
    }
    if (u < 2.5 / 2.75) {
        const double v = u - 2.25 / 2.75;
        return c * (7.5625 * v * v + 0.9375) + b;
    }
    // At u = 1, v = 0.125/2.75, so 7.5625v² = 0.015625 and the sum is exactly 1, which lands on b
    // + c.
    const double v = u - 2.625 / 2.75;
    return c * (7.5625 * v * v + 0.984375) + b;
}

double easeInOutBounce(double t, double b, double c, double d)
{
    // Each half runs its bounce over doubled time and covers half the change; the second half
    // starts from c / 2.
    if (t < d / 2) return easeInBounce(2 * t, 0, c, d) * 0.5 + b;
    return easeOutBounce(2 * t - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

double getEaseValue(int method, double t, double b, double c, double d)
{
    using Plain = double (*)(double, double, double, double);
    // The order of this table is the numbering: index 0 is linear and index 21 is circ in-out.
    static constexpr Plain kPlain[] = {
        linearTween,    easeInQuad,  easeOutQuad,  easeInOutQuad,  easeInCubic, easeOutCubic,
        easeInOutCubic, easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint,
        easeInOutQuint, easeInSine,  easeOutSine,  easeInOutSine,  easeInExpo,  easeOutExpo,
        easeInOutExpo,  easeInCirc,  easeOutCirc,  easeInOutCirc,
    };
    if (method >= 0 && method <= 21) return kPlain[method](t, b, c, d);
    switch (method) {
    // Each elastic curve gets the not-given value it tests for: -1 for the in form and 0 for the
    // other two.
    case 22: return easeInElastic(t, b, c, d, -1, -1);
    case 23: return easeOutElastic(t, b, c, d, 0, 0);
    case 24: return easeInOutElastic(t, b, c, d, 0, 0);
    case 25: return easeInBack(t, b, c, d, -1);
    case 26: return easeOutBack(t, b, c, d, -1);
    case 27: return easeInOutBack(t, b, c, d, -1);
    case 28: return easeInBounce(t, b, c, d);
    case 29: return easeOutBounce(t, b, c, d);
    case 30: return easeInOutBounce(t, b, c, d);
    default: return 0;
    }
}

} // namespace AKEasing
