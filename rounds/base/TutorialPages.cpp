#include "rounds/base/TutorialPages.h"

#include <utility>

namespace {

constexpr const char* kArrowAnimation = "Tutorial.arrow";

}  // namespace

std::deque<CTutorialPage> TutorialPageQueue;

CTutorialPage::CTutorialPage(const std::string& name, const std::string& arrow,
                             const ZQ::TPoint<float>& point)
    : pageName(name), arrowName(arrow) {
    if (!arrowName.empty()) arrowPoints.push_back(point);
}

void QueueTutorialPage(const std::string& pageName, bool withArrow, const ZQ::TPoint<int>& point,
                       bool atFront) {
    CTutorialPage page(pageName, withArrow ? kArrowAnimation : "", ZQ::TPoint<float>(point));
    if (atFront)
        TutorialPageQueue.push_front(std::move(page));
    else
        TutorialPageQueue.push_back(std::move(page));
}

void QueueArrowTutorialPage(const std::string& pageName, bool withArrow, const ZQ::TPoint<int>& point) {
    QueueTutorialPage(pageName, withArrow, point, false);
}

void QueueTextTutorialPage(const std::string& pageName, const ZQ::TPoint<int>& point) {
    QueueTutorialPage(pageName, false, point, false);
}

void ClearTutorialPageQueue() {
    std::deque<CTutorialPage>().swap(TutorialPageQueue);
}
