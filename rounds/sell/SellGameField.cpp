// The yard sale's field: loading a level, the start of a sale, its end and its result.
#include "rounds/sell/SellGameField.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "framework/base/EngineRef.h"
#include "framework/base/Random.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "game/GameUtils.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "rounds/base/TimedActions.h"
#include "rounds/sell/PersStates.h"
#include "rounds/sell/SellCodes.h"
#include "rounds/sell/SellMouseStates.h"
#include "rounds/sell/SellTutorials.h"
#include "rounds/sort/Hints.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// What a level name that the table does not know stands for: no objects, no cards, no grid.
const CLevelData kNoLevel;

// The C library's random_shuffle over the game's generator, from element `from` on.
void Shuffle(TSellCardList& cards, size_t from) {
    // Element i is swapped with one from from..i: for from 1 and i 3, n is 3 and the pick is 1 + r
    // % 3. Each Rand() call gives 15 bits, and more are shifted in until the range covers n.
    for (size_t i = from + 1; i < cards.size(); ++i) {
        const size_t n = i - from + 1;
        uint64_t r = static_cast<uint64_t>(ZQ::Rand() & 0x7FFF);
        for (uint64_t range = 0x7FFF; range < n; range = (range << 15) | 0x7FFF)
            r = (r << 15) | static_cast<uint64_t>(ZQ::Rand() & 0x7FFF);
        std::swap(cards[i], cards[from + static_cast<size_t>(r % n)]);
    }
}

// The part of a name that the sale compares: from two characters after its first point.
std::string MatchedPart(const std::string& name) {
    // Without a point the compared part starts at index 1. When the start passes the end, as for a
    // name ending in its point, the part is empty.
    const size_t dot = name.find('.');
    const size_t from = dot == std::string::npos ? 1 : dot + 2;
    return from <= name.size() ? name.substr(from) : std::string();
}

}  // namespace

// m_stockValue is the money earned over every level of the current stage, and IsReplaySuggested
// compares a sale's takings with it.
CSellGameField::CSellGameField() : m_level(&kNoLevel) {
    for (int n = StageLevelCount(); n >= 1; --n)
        m_stockValue += GetCurrentProfile().levelProgress[StageLevelName(n)].moneyEarned;
}

CSellGameField::~CSellGameField() {
    // Tutorial helpers and the mouse state are released first; ClearObjects then breaks the ties
    // between shoppers before the lists are emptied.
    m_tutorialHelpers.clear();
    m_dndTutorial.Reset();
    m_mouseState.Reset();
    ClearEffects();
    ClearObjects();
    m_cardsList.Reset();
    m_grid.Reset();
    m_panel.Reset();
}

std::string CSellGameField::StageLevelName(int n) {
    std::ostringstream name;
    // For stage 2 and n 3 this gives Stage2_3.
    name << "Stage" << CurrentNumberVar(NUMVAR_STAGE) << "_" << n;
    return name.str();
}

int CSellGameField::StageLevelCount() {
    const float count = CurrentNumberVar(NUMVAR_STAGE_LEVEL_COUNT);
    // A broken count must not run the loops over it for ever.
    return std::isfinite(count) ? static_cast<int>(std::clamp(count, 0.0f, 1000.0f)) : 0;
}

bool CSellGameField::NamesMatch(const std::string& a, const std::string& b) {
    return MatchedPart(a) == MatchedPart(b);
}

CLevelProgressRecord& CSellGameField::Progress() const {
    return GetCurrentProfile().levelProgress[m_levelName];
}

void CSellGameField::CreatePanel(ZQ::IBase* animation) {
    m_panel = THolder<CSellPanel>(new CSellPanel(m_scene, animation));
}

bool CSellGameField::SetMouseState(THolder<TSellMouseState> state) {
    // An empty state is refused; otherwise the holder's Switch decides, with the field passed to
    // it.
    if (!state) return false;
    return m_mouseState.Switch(std::move(state), this);
}

bool CSellGameField::LoadLevel(const std::string& levelName) {
    // The counters are saved before Reset, and Lose gives them back through RestoreHintCounters.
    SaveHintCounters();
    Reset();
    m_levelName = levelName;
    auto found = LevelTable.find(levelName);
    // An unknown name falls back to the empty kNoLevel with an empty grid and a log line. Loading
    // goes on and still returns true.
    m_level = found == LevelTable.end() ? &kNoLevel : &found->second;
    if (found == LevelTable.end()) {
        ZQ::HGENS::CEngineRef hge;
        hge->System_Log("Yard sale: level \"%s\" not found", levelName.c_str());
    }
    // The order matters. The grid exists before objects are placed on it, and companions exist
    // before cards whose companion wishes look them up. The customers made with the cards exist
    // before PlaceShoppers sends them out.
    CreateYardPicture();
    m_grid = found == LevelTable.end() ? THolder<CGrid>(new CGrid)
                                       : THolder<CGrid>(new CGrid(m_level->gridPoints, m_level->gridCells));
    LoadObjects();
    CreateCompanions();
    CreateCards();
    ShowItemCount();
    // m_time counts seconds from here, and AdvanceTime adds to it every frame.
    m_time = 0.0f;
    PlaceShoppers();
    CreateTutorials();
    return true;
}

void CSellGameField::CreateYardPicture() {
    // The previous yard picture is destroyed before the pointer is cleared.
    if (m_mainAnimation) m_mainAnimation->Destroy();
    m_mainAnimation.Reset();
    if (!m_scene || m_level->sceneName.empty()) return;
    m_mainAnimation = m_scene->CreateAnimation(m_level->sceneName);
    if (!m_mainAnimation) return;
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    m_mainAnimation->SetXY(static_cast<float>(properties->m_width) * 0.5f,
                           static_cast<float>(properties->m_height) * 0.5f);
}

void CSellGameField::LoadObjects() {
    // The cue comes in the second action walk of the sale.
    TActionHolder wait = StartAction(CreateWaitAction(0.0f));
    CActionBase::AddFollowUp(wait, CreatePlaySoundAction("27 sale start"));
    for (const CLevelObjectData& object : m_level->objects) {
        // Kind 0 is scenery that blocks its cells. Any other kind becomes a sale item only if a
        // saved object state matches it.
        if (object.kind == 0) {
            THolder<CSellStuff> stuff(new CSellStuff(object, m_scene));
            m_stuff.push_back(stuff);
            PlaceOnGrid(stuff, TPoint<float>(object.x, object.y), SELL_CELL_BLOCKED);
        } else {
            AddSellItem(object);
        }
    }
}

void CSellGameField::AddSellItem(const CLevelObjectData& object) {
    // Searches from the stage's last level back to its first and takes the first match, so matches
    // in levels 3 and 1 give level 3's state. With no match anywhere, the object is left out of
    // the sale.
    for (int n = StageLevelCount(); n >= 1; --n) {
        // The look-up makes a record for a level the player has not played: as the game always did.
        CLevelProgressRecord& record = GetCurrentProfile().levelProgress[StageLevelName(n)];
        for (const CObjectStateRecord& state : record.objectStates) {
            if (!NamesMatch(state.objectName, object.itemName)) continue;
            THolder<CSellItem> item(new CSellItem(object, m_scene, state.flag));
            m_items.push_back(item);
            PlaceOnGrid(THolder<CSellStuff>(item.Get()), TPoint<float>(object.x, object.y), SELL_CELL_ITEM);
            auto priced = ItemLibrary.find(state.objectName);
            if (priced != ItemLibrary.end())
                item->m_price = state.flag ? priced->second.repairedPrice : priced->second.price;
            return;
        }
    }
}

void CSellGameField::PlaceOnGrid(const THolder<CSellStuff>& object, const TPoint<float>& position,
                                 int32_t code) {
    if (!object) return;
    const int32_t columns = object->FootprintColumns();
    const int32_t rows = object->FootprintRows();
    object->m_screenPosition = position;
    object->SetPosition(position);
    TGridCell cell;
    if (m_grid) m_grid->ScreenToCell(position, cell);
    // The cell under the position becomes the footprint's centre: a 3-by-2 object at cell (10,7)
    // gets (9,6) as its corner, and all six cells take the code.
    cell.x -= columns / 2;
    cell.y -= rows / 2;
    object->SetCell(cell);
    if (m_grid) m_grid->FillRect(cell, columns, rows, code);
    const TAnimationPtr animation = object->m_animation;
    if (!animation) return;
    // Things far off their depth order are drawn by their foot point.
    if (std::fabs(static_cast<float>(animation->GetLayer()) - position.y) > 100.0f)
        animation->SetLayer(static_cast<int>(position.y));
    // Objects with flag1 fade in over 1.5 s after a 2 s wait. A particle effect plays one layer
    // above them, starting at the same moment.
    if (object->m_levelObject && object->m_levelObject->flag1) {
        animation->SetOpacity(0.0f);
        TActionHolder fade = StartAction(CreateWaitAction(2000.0f));
        CActionBase::AddFollowUp(fade, CreateFadeAnimationAction(animation.Get(), 1500.0f, false, false));
        TActionHolder sparkle = StartAction(CreateWaitAction(2000.0f));
        const TPoint<float> at = *animation->GetPosition();
        CActionBase::AddFollowUp(sparkle, CreateTempParticleAction("Particle\\obj_repair.qvp", &at,
                                                                   animation->GetLayer() + 1, m_scene, 1.5f));
    } else if (object->m_name == "yard_sale.table_1") {
        // Hidden until it pops in.
        animation->SetEnabled(false);
        TActionHolder wait = StartAction(CreateWaitAction(0.0f));
        CActionBase::AddFollowUp(wait, CreatePutSellItemAction(object, m_scene));
    }
}

bool CSellGameField::HasShopperRecord(const std::string& name) const {
    // A shopper counts as known when the library has its name, or its name with the _idle_1a
    // suffix.
    return ItemLibrary.count(name + "_idle_1a") != 0 || ItemLibrary.count(name) != 0;
}

void CSellGameField::CreateCompanions() {
    for (const std::string& name : m_level->parameters) {
        if (!HasShopperRecord(name)) {
            ZQ::HGENS::CEngineRef hge;
            hge->System_Log("Yard sale: shopper \"%s\" has no item record; left out", name.c_str());
            continue;
        }
        m_companions.push_back(THolder<CPers>(new CPers(name, SHOPPER_KIND_COMPANION, m_scene, m_grid)));
    }
}

bool CSellGameField::IsCardPlayable(const CShopperCardData& record) const {
    // A card shows its first wish at once: one without any is no card.
    if (record.entries.empty()) return false;
    // Every wish must resolve through FindEntryObject against what is loaded at this point, or the
    // whole card is skipped.
    for (const CCardEntryData& entry : record.entries)
        if (!FindEntryObject(entry)) return false;
    return true;
}

void CSellGameField::CreateCards() {
    for (const CShopperCardData& record : m_level->shopperCards) {
        if (!IsCardPlayable(record)) continue;
        if (!HasShopperRecord(record.shopperName)) {
            ZQ::HGENS::CEngineRef hge;
            hge->System_Log("Yard sale: shopper \"%s\" has no item record; left out with its card",
                            record.shopperName.c_str());
            continue;
        }
        m_cards.push_back(CreateSellCard("interface.card_1", m_scene, record));
    }
    if (m_levelName == "Stage1_2") {
        // The first sale keeps its first card, the one of the drag-and-drop lesson, off the first
        // places only when it has more cards than places.
        Shuffle(m_cards, 1);
        // Only with at least five cards is card 0 moved, to a random index from 4 up: with six
        // cards, to 4 or 5.
        if (m_cards.size() >= 5) {
            const size_t other = 4 + static_cast<size_t>(ZQ::Rand()) % (m_cards.size() - 4);
            std::swap(m_cards[0], m_cards[other]);
        }
    } else {
        Shuffle(m_cards, 0);
    }
    // One customer is made per card in the shuffled order, so customer i belongs to card i.
    for (const THolder<CSellCard>& card : m_cards)
        m_customers.push_back(
            THolder<CPers>(new CPers(card->GetShopperName(), SHOPPER_KIND_CUSTOMER, m_scene, m_grid)));
    for (const THolder<CSellCard>& card : m_cards) {
        for (const CCardEntryData& entry : card->GetRecord().entries) {
            THolder<CSellStuff> wanted = FindEntryObject(entry);
            // Objects of kind 0 or 2 named by any wish get sparkles once, however many wishes name
            // them.
            if (wanted && (wanted->m_kind == 0 || wanted->m_kind == 2) && !wanted->HasSparkles())
                wanted->AddSparkles();
        }
    }
}

void CSellGameField::PlaceShoppers() {
    // The first kCustomersInYard customers start in the yard, and the rest start on the road.
    for (size_t i = 0; i < m_customers.size(); ++i) {
        if (i < static_cast<size_t>(kCustomersInYard))
            SendShopperToYard(m_customers[i]);
        else
            SendShopperToRoad(m_customers[i]);
    }
    struct CPair {
        const char* level;
        const char* companion;
        const char* partner;
        bool follows;
    };
    static const CPair kPairs[] = {
        {"Stage1_2", "Characters_14.62_w", "Characters_14.60_m", false},
        {"Stage2_2", "Characters_4.9_dog", "Characters_4.9", true},
        {"Stage5_3", "Characters_4.9_dog", "Characters_4.9", true},
        {"Stage7_3", "Characters_5.21_m", "Characters_5.21_m", false},
    };
    // A copy: a companion sent off may be released from the list later, never during this walk.
    const TPersList companions = m_companions;
    for (const THolder<CPers>& companion : companions) {
        bool inYard = false;
        for (const CPair& pair : kPairs)
            if (m_levelName == pair.level &&
                PairCompanion(companion, pair.partner, pair.companion, pair.follows))
                inYard = true;
        // Every companion not counted as in the yard is sent to the road.
        if (!inYard) SendShopperToRoad(companion);
    }
}

bool CSellGameField::PairCompanion(const THolder<CPers>& companion, const std::string& partnerName,
                                   const std::string& companionName, bool follows) {
    if (companion->m_name != companionName) return false;
    THolder<CPers> partner = LookUpShopper(m_customers, partnerName);
    // Without its partner, the companion is put on the road and set to exit.
    if (!partner) {
        SendShopperToRoad(companion);
        companion->SetState(THolder<TPersState>(new CPersExitState));
        return false;
    }
    SendShopperToYard(companion);
    if (!follows) return true;
    // A follower is sent to the yard, then switched to the dog state tied to its partner.
    companion->SetState(THolder<TPersState>(new CPersDogState(partner)));
    return false;
}

THolder<CPers> CSellGameField::LookUpShopper(const TPersList& list, const std::string& name) {
    // The first shopper with that name is returned, and an empty holder means there is none.
    for (const THolder<CPers>& shopper : list)
        if (shopper && shopper->m_name == name) return shopper;
    return THolder<CPers>();
}

THolder<CSellStuff> CSellGameField::LookUpStuff(const TSellStuffList& list, const std::string& name) {
    for (const THolder<CSellStuff>& stuff : list)
        if (stuff && stuff->m_name == name) return stuff;
    return THolder<CSellStuff>();
}

THolder<CSellStuff> CSellGameField::LookUpItem(const TSellItemList& list, const std::string& name) {
    for (const THolder<CSellItem>& item : list)
        if (item && item->m_name == name) return THolder<CSellStuff>(item.Get());
    return THolder<CSellStuff>();
}

THolder<CSellStuff> CSellGameField::FindEntryObject(const CCardEntryData& entry) const {
    // The entry's type picks which list is searched; any type outside the four known codes finds
    // nothing.
    switch (entry.type) {
        case CARD_ENTRY_STUFF:
            return LookUpStuff(m_stuff, entry.itemName);
        case CARD_ENTRY_ITEM:
            return LookUpItem(m_items, entry.itemName);
        case CARD_ENTRY_COMPANION:
            return THolder<CSellStuff>(LookUpShopper(m_companions, entry.itemName).Get());
        case CARD_ENTRY_CUSTOMER:
            return THolder<CSellStuff>(LookUpShopper(m_customers, entry.itemName).Get());
        default:
            return THolder<CSellStuff>();
    }
}

THolder<CSellStuff> CSellGameField::GetWantedObject(const THolder<CSellCard>& card) const {
    // Only an active card has a wanted object. A turning, lost or completed card gives an empty
    // holder.
    if (!card || !card->IsActive()) return THolder<CSellStuff>();
    return FindEntryObject(card->GetCurrentEntry());
}

void CSellGameField::ShowItemCount() {
    if (!m_panel) return;
    // Shows how many items were put out for sale, in both text children of the panel.
    const std::wstring count = FormatNumber(static_cast<float>(m_items.size()));
    SetChildText(m_panel->m_animation, count, 0, "_text_2", "_item_sold");
    SetChildText(m_panel->m_animation, count, 0, "_text_2_s", "_item_sold");
}

void CSellGameField::ClearObjects() {
    // The helpers of the last sale point at its cards and shoppers.
    m_tutorialHelpers.clear();
    m_dndTutorial.Reset();
    // Shoppers may follow one another: the ties go first, so none keeps another alive.
    for (TPersList* list : {&m_customers, &m_companions})
        for (const THolder<CPers>& shopper : *list) {
            shopper->m_state.Reset();
            shopper->m_companion.Reset();
        }
    m_customers.clear();
    m_companions.clear();
    m_items.clear();
    m_stuff.clear();
    // The cards list is dropped before the cards it points at.
    m_cardsList.Reset();
    m_cards.clear();
}

void CSellGameField::Reset() {
    CBaseGameField::Reset();
    // Clears the sale's counters and restarts the ambient loop, storing its name under
    // AmbientSound for StopAmbientSound.
    m_moneyEarned = 0.0f;
    m_itemsSold = 0;
    m_shoppersLost = 0;
    ZQ::GetGameProperties()->SetInt("ShoppersLost", 0);
    SetMouseState(THolder<TSellMouseState>(new CSellMouseIdleState));
    // Restarts the opening and hint-reminder countdowns.
    m_openingPause = kOpeningPauseMs;
    m_tutorialPause = 0.0f;
    m_hintReminder = kHintReminderMs;
    m_timeSinceSale = 0.0f;
    THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::Instance();
    sound->Stop("01 AMBIENT");
    sound->Play("01 AMBIENT", 999, 0.0f, 0.0f, 0.0f,
                static_cast<int>(CurrentNumberVar(NUMVAR_AMBIENT_VOLUME)));
    ZQ::GetGameProperties()->GetValue("AmbientSound") = L"01 AMBIENT";
}

void CSellGameField::AdvanceTime(const float* frameMs) {
    // Frame time arrives in ms and m_time is kept in seconds, so 16 ms adds 0.016.
    m_time += *frameMs / 1000.0f;
}

void CSellGameField::StopAmbientSound() {
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    std::string ambient;
    // Stops whatever ambient sound the properties name, then clears that name.
    ToNarrowString(ambient, properties->GetString("AmbientSound"));
    ZQ::HGENS::CGameSound::Instance()->Stop(ambient);
    properties->GetValue("AmbientSound").clear();
}

void CSellGameField::Win() {
    // A sale ends once: its result is saved once and a won sale is never lost afterwards.
    if (m_won || m_lost) return;
    // The real count is published before the result is saved.
    ZQ::GetGameProperties()->SetInt("ShoppersLost", m_shoppersLost);
    m_won = true;
    SaveResult();
    if (m_active) {
        m_active = false;
        OnActiveChanged(false);
    }
    StopAmbientSound();
}

void CSellGameField::Lose() {
    if (m_won || m_lost) return;
    // A lost sale saves zero time, items, money and shoppers lost. Only the ShoppersLost property
    // keeps the real count, read before it is zeroed.
    m_time = 0.0f;
    m_itemsSold = 0;
    m_moneyEarned = 0.0f;
    ZQ::GetGameProperties()->SetInt("ShoppersLost", m_shoppersLost);
    m_shoppersLost = 0;
    // Hints used during the lost sale are given back.
    RestoreHintCounters();
    m_lost = true;
    SaveResult();
    if (m_active) {
        m_active = false;
        OnActiveChanged(false);
    }
    StopAmbientSound();
}

void CSellGameField::SaveResult() {
    CLevelProgressRecord& record = Progress();
    record.timeUsed = m_time;
    record.itemsFound = m_itemsSold;
    record.moneyEarned = m_moneyEarned;
    record.shoppersLost = m_shoppersLost;
    GetCurrentProfile().stringVars[STRVAR_LEVEL] = m_levelName;
    // The saved object states are cleared once the result is written.
    record.objectStates.clear();
    // A won sale is counted by its result screen: "continue" must lead there, not to a new sale.
    if (m_won) AdvanceStageStep(STAGE_STEP_SALE_WON);
    // Settings are saved only when a game manager exists.
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->SaveSettings();
}

void CSellGameField::OnActiveChanged(bool active) {
    // Shoppers are shown only while the field is active; Win and Lose hide them by turning it off.
    SetShoppersVisible(active);
}

void CSellGameField::SetShoppersVisible(bool visible) {
    for (TPersList* list : {&m_customers, &m_companions})
        for (const THolder<CPers>& shopper : *list)
            shopper->SetVisible(visible);
}

bool CSellGameField::IsReplaySuggested() const {
    // Both shares must be under 30%. Stock 1000, money 250, 2 sold and 5 lost give 250 < 300 and 2
    // < 2.1, so the result is true.
    return m_moneyEarned < 0.3f * m_stockValue &&
           static_cast<float>(m_itemsSold) < 0.3f * static_cast<float>(m_itemsSold + m_shoppersLost);
}
