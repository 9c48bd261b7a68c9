/*
 * Builds the hidden-object round's side panel. The constructor keeps the scene and the screen
 * animation, creates the item list with fixed row step, slot size and first-slot position, and
 * creates the helper list initialised for the level. GetHostedAnimation reaches through a named
 * drawable to the animation substituted at an index.
 */
#include "rounds/sort/SortPanel.h"

#include <utility>

using ZQ::TAnimationPtr;
using ZQ::THolder;

CSortPanel::CSortPanel(THolder<ZQ::IScene> scene, ZQ::IBase* screenAnimation, const std::string& levelName)
    : m_scene(std::move(scene)) {
    m_animation.Assign(screenAnimation);
    m_itemList = CreateScrollList(kRowStep, kSlotSize);
    m_itemList->m_firstSlotX = kFirstSlotX;
    m_itemList->m_firstSlotY = kFirstSlotY;
    m_helperList = CreateHelperScrollList();
    m_helperList->Init(levelName);
}

CSortPanel::~CSortPanel() {
    m_helperList.Reset();
    m_itemList.Reset();
    m_scene.Reset();
    m_animation.Reset();
}

TAnimationPtr GetHostedAnimation(const TAnimationPtr& animation, const std::string& partName, int index) {
    if (!animation) return TAnimationPtr();
    ZQ::TSubstitutedContainerPtr container =
        ZQ::TSubstitutedContainerPtr::From(animation->FindDrawable(partName).Get());
    return container ? container->GetSubstituted(index) : TAnimationPtr();
}
