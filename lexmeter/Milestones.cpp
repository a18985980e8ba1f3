#include "Milestones.h"

namespace {

constexpr int32_t PagesPerMilestone = 5;
constexpr int32_t LeaderboardPage = 20;

struct TMilestoneText {
    const char* Lead;
    const char* Line2;
};

// Milestone k (1 after 50 words, 2 after 100 ...); the last serves every k
// from 5 on.
constexpr TMilestoneText MilestoneTexts[] = {
    {"获得一个很粗糙的估计量为：", "您可以继续测试以获得较为精确估计"},
    {"获得一个大概的估计量为：", "您可以继续测试以获得较为精确估计"},
    {"获得一个较为合适的估计量为：", ""},
    {"获得一个合适的估计量为：", "您可以停止测试了"},
    {"获得一个真实的估计量为：", "您可以停止测试了"},
};
constexpr int32_t MilestoneTextCount = sizeof MilestoneTexts / sizeof MilestoneTexts[0];

} // namespace

std::optional<TMilestone> MilestoneAfter(int32_t pageCount, int32_t estimate)
{
    // A restart sets the count back to 0 while a roll may still be running;
    // that roll ends with no milestone.
    if (pageCount <= 0 || pageCount % PagesPerMilestone != 0)
        return std::nullopt;
    const int32_t k = pageCount / PagesPerMilestone;
    const TMilestoneText& text = MilestoneTexts[(k < MilestoneTextCount ? k : MilestoneTextCount) - 1];
    return TMilestone{text.Lead + std::to_string(estimate), text.Line2, pageCount == LeaderboardPage};
}
