// The statistical core of the vocabulary estimate. Real arithmetic runs in
// long double: the worked values of the range update (4000, 0.8, 0.9 gives
// 4925) hold only at extended precision.

#include <cmath>
#include <cstdint>
#include <ctime>

#include "Lexmeter.h"

namespace {

// Sum over the groups of sqrt(known * (asked - known)): each group's
// Bernoulli standard deviation times its size.
long double GroupDeviation(int32_t asked, int32_t known)
{
    return sqrtl(static_cast<long double>(static_cast<int64_t>(known) * (asked - known)));
}

int32_t IndexOfSmallest(const int32_t* values, int32_t count)
{
    int32_t best = 0;
    for (int32_t i = 1; i < count; ++i)
        if (values[i] < values[best])
            best = i;
    return best;
}

// Neyman allocation: turns each count into how far the group stands above
// its share of `total`, negative for groups that are short.
void SubtractOptimalShares(int32_t count, int32_t* asked, const int32_t* known, int32_t total, long double spread)
{
    for (int32_t i = 0; i < count; ++i) {
        long double share = GroupDeviation(asked[i], known[i]) * total / spread;
        asked[i] -= static_cast<int32_t>(truncl(share));
    }
}

thread_local uint32_t RandomState = 1;

uint32_t NextRandom15()
{
    RandomState = RandomState * 214013u + 2531011u;
    return (RandomState >> 16) & 0x7FFF;
}

} // namespace

extern "C" {

int32_t LEXMETER_CALL OptimalGroupSampling(int32_t count, int32_t* samples, int32_t* asked, const int32_t* known)
{
    if (count <= 0)
        return 0;
    int32_t total = count;
    long double spread = 0.0L;
    for (int32_t i = 0; i < count; ++i) {
        samples[i] = 0;
        total += asked[i];
        spread += GroupDeviation(asked[i], known[i]);
    }
    if (asked[IndexOfSmallest(asked, count)] >= count && spread > 1e-8L)
        SubtractOptimalShares(count, asked, known, total, spread);
    for (int32_t n = 0; n < count; ++n) {
        int32_t j = IndexOfSmallest(asked, count);
        ++samples[j];
        ++asked[j];
    }
    return 0;
}

int32_t LEXMETER_CALL UpdateNc(int32_t* nc, double target, double ratio, int32_t minNc, int32_t maxNc)
{
    const long double p = target;
    const long double q = ratio;
    const long double a = 1 - p;
    long double b = (q - p) * q;
    b = b + b;
    b = b + a;
    b = b * p;
    const long double c = (1 - q) * q;
    const long double numerator = (b + c) * *nc;
    const long double denominator = 2 * (a * p);
    int32_t value = static_cast<int32_t>(truncl(numerator / denominator));
    if (value < minNc)
        value = minNc;
    if (value > maxNc)
        value = maxNc;
    *nc = value;
    return 0;
}

int32_t LEXMETER_CALL Randmn(int32_t low, int32_t high, int32_t seed)
{
    if (seed == 0)
        seed = static_cast<int32_t>(std::time(nullptr));
    if (seed != 1)
        RandomState = static_cast<uint32_t>(seed);
    const double scale = 1.0 / 32767;
    // The product is taken in long double, so r * (high - low) cannot wrap.
    const long double r = NextRandom15();
    const int32_t span = static_cast<int32_t>(static_cast<uint32_t>(high) - static_cast<uint32_t>(low));
    return static_cast<int32_t>(truncl(r * span * scale + low));
}
}
