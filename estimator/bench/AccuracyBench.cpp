// How close the adaptive test comes to a learner's true vocabulary size,
// beside plain uniform sampling of as many ranks. Prints a table; passes or
// fails nothing. Fixed seeds: the output is the same on every run.
//
// A simulated learner knows rank r with probability 1 / (1 + (r / V)^s),
// logistic in log r; the true size is the expected number of known words
// among ranks 1..16000.

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "Cabe.h"

namespace {

constexpr int32_t BankSize = 16000;
constexpr int Sessions = 1000;
constexpr int Pages = 20;
constexpr double Slope = 4.0;
const int Checkpoints[] = {5, 10, 15, 20};

class TNoWords : public TWordSource {
public:
    void ReadWords(const int32_t*, int32_t, std::string*) override {}
};

struct TLearner {
    double midpoint;
    double KnowChance(int32_t rank) const { return 1.0 / (1.0 + std::pow(rank / midpoint, Slope)); }
    double TrueSize() const
    {
        double sum = 0;
        for (int32_t r = 1; r <= BankSize; ++r)
            sum += KnowChance(r);
        return sum;
    }
};

struct TStats {
    double sum = 0, sumSquaredError = 0;
    int count = 0;
    void Add(double estimate, double truth)
    {
        sum += estimate;
        sumSquaredError += (estimate - truth) * (estimate - truth);
        ++count;
    }
    double Mean() const { return sum / count; }
    double Rmse() const { return std::sqrt(sumSquaredError / count); }
};

// Runs one adaptive session; fills the estimate after each checkpoint page.
void AdaptiveSession(const TLearner& learner, std::mt19937& rng, std::vector<int32_t>& estimates)
{
    TNoWords words;
    TCabe cabe(words, [&rng](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng); });
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    TPageWords page;
    estimates.assign(Pages + 1, 0);
    for (int p = 1; p <= Pages; ++p) {
        cabe.PlanPage(page);
        TPageCodes codes;
        for (int i = 0; i < PageSize; ++i)
            codes[i] = chance(rng) < learner.KnowChance(cabe.PageRanks()[i]) ? AnswerKnown : AnswerNotKnown;
        estimates[p] = cabe.RecordPage(codes);
    }
}

// Uniform sampling: 10 ranks a page from 1..16000, estimate = share known x 16000.
void UniformSession(const TLearner& learner, std::mt19937& rng, std::vector<double>& estimates)
{
    std::uniform_int_distribution<int32_t> rank(1, BankSize);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    estimates.assign(Pages + 1, 0);
    int known = 0;
    for (int p = 1; p <= Pages; ++p) {
        for (int i = 0; i < PageSize; ++i)
            known += chance(rng) < learner.KnowChance(rank(rng));
        estimates[p] = static_cast<double>(known) / (p * PageSize) * BankSize;
    }
}

} // namespace

int main()
{
    std::printf("%d sessions per learner, %d words a page; learner knows rank r with 1/(1+(r/V)^%.0f)\n\n", Sessions,
                PageSize, Slope);
    std::printf("%6s %9s %5s | %9s %8s %8s | %9s %8s %8s\n", "V", "true", "pages", "adaptive", "bias", "rmse",
                "uniform", "bias", "rmse");
    for (double midpoint : {1000.0, 2000.0, 4000.0, 8000.0, 12000.0, 16000.0}) {
        const TLearner learner{midpoint};
        const double truth = learner.TrueSize();
        TStats adaptive[Pages + 1], uniform[Pages + 1];
        std::mt19937 rng(static_cast<uint32_t>(midpoint));
        std::vector<int32_t> a;
        std::vector<double> u;
        for (int s = 0; s < Sessions; ++s) {
            AdaptiveSession(learner, rng, a);
            UniformSession(learner, rng, u);
            for (int p : Checkpoints) {
                adaptive[p].Add(a[p], truth);
                uniform[p].Add(u[p], truth);
            }
        }
        for (int p : Checkpoints)
            std::printf("%6.0f %9.0f %5d | %9.0f %+8.0f %8.0f | %9.0f %+8.0f %8.0f\n", midpoint, truth, p,
                        adaptive[p].Mean(), adaptive[p].Mean() - truth, adaptive[p].Rmse(), uniform[p].Mean(),
                        uniform[p].Mean() - truth, uniform[p].Rmse());
    }
    return 0;
}
