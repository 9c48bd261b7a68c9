/*
 * Holds one global queue of tutorial pages, tagged with the player they were queued for. Each
 * queue call first drops another player's pages, then refuses a name already waiting, then adds
 * the page at the back or the front.
 */
#include "rounds/base/TutorialPages.h"

#include <algorithm>
#include <utility>

#include "game/GameData.h"

namespace {

constexpr const char* kArrowAnimation = "Tutorial.arrow";

// The player the waiting pages were queued for.
std::wstring& QueuePlayer() {
    static std::wstring player;
    return player;
}

}  // namespace

std::deque<CTutorialPage> TutorialPageQueue;

bool IsTutorialPageQueued(const std::string& pageName) {
    return std::any_of(TutorialPageQueue.begin(), TutorialPageQueue.end(),
                       [&](const CTutorialPage& page) { return page.pageName == pageName; });
}

void DropTutorialPagesOfOtherPlayers() {
    // An empty queue needs no clearing; the current player is recorded either way, so the pages
    // queued next are theirs.
    if (!TutorialPageQueue.empty() && QueuePlayer() != PlayersRecord.currentName) ClearTutorialPageQueue();
    QueuePlayer() = PlayersRecord.currentName;
}

CTutorialPage::CTutorialPage(const std::string& name, const std::string& arrow,
                             const ZQ::TPoint<float>& point)
    : pageName(name), arrowName(arrow) {
    if (!arrowName.empty()) arrowPoints.push_back(point);
}

bool QueueTutorialPage(const std::string& pageName, bool withArrow, const ZQ::TPoint<int>& point,
                       bool atFront) {
    DropTutorialPagesOfOtherPlayers();
    // A repeated name leaves the queue and its order as they are.
    if (IsTutorialPageQueued(pageName)) return false;
    CTutorialPage page(pageName, withArrow ? kArrowAnimation : "", ZQ::TPoint<float>(point));
    if (atFront)
        TutorialPageQueue.push_front(std::move(page));
    else
        TutorialPageQueue.push_back(std::move(page));
    return true;
}

bool QueueArrowTutorialPage(const std::string& pageName, bool withArrow, const ZQ::TPoint<int>& point) {
    return QueueTutorialPage(pageName, withArrow, point, false);
}

bool QueueTextTutorialPage(const std::string& pageName, const ZQ::TPoint<int>& point) {
    return QueueTutorialPage(pageName, false, point, false);
}

void ClearTutorialPageQueue() {
    // Swapping with an empty deque also releases the storage, which clear() may keep.
    std::deque<CTutorialPage>().swap(TutorialPageQueue);
}
