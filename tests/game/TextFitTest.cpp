// Every text of the sample pack set in the text sprites that show it, measured with the pack's own
// fonts and layouts: no line may run past the picture it is written on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/model/AnimationData.h"
#include "framework/model/TextTable.h"
#include "framework/resource/Resource.h"
#include "framework/scene/Scene.h"
#include "framework/scene/SpriteObject.h"
#include "framework/scene/TextSpriteObject.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "tests/game/GameDataFixtures.h"

namespace {

using ZQ::CRect;
using ZQ::TAnimationPtr;
using ZQ::THolder;

// Pixels a line keeps clear of its picture's edges and of the pictures beside it.
constexpr int kMargin = 4;

// Modules of the engine's own test screens, which no player sees.
const std::set<std::string> kTestModules = {"scene_tests", "gui_controls", "gui_screens", "gui_dialogs",
                                            "effects"};

// Texts the code sets into a text sprite: keys matching keyGlob (and not skipGlob) go into the
// sprite of every animation matching animationGlob ("module.animation"; '|' between choices).
struct CTie {
    const char* keyGlob;
    const char* skipGlob;
    const char* animationGlob;
    const char* sprite;
};

constexpr const char* kViewers =
    "Tutorial.tutorial_sort|Tutorial.tutorial_sell|Tutorial.tutorial_decor|Tutorial.tutorial_mini|"
    "Tutorial.tutorial_none";

const CTie kTies[] = {
    // Tutorial pages, "tutorial_" + page + part, in every viewer; the sale's drag-and-drop lesson
    // has a panel of its own.
    {"tutorial_*_title", "tutorial_sell_dnd_*", kViewers, "_title"},
    {"tutorial_*_text", "tutorial_sell_dnd_*", kViewers, "_text"},
    {"tutorial_*_extra", "tutorial_sell_dnd_*", kViewers, "_extra"},
    {"tutorial_sell_dnd_title", "", "Tutorial.tutorial_sell_dnd", "_title"},
    {"tutorial_sell_dnd_text", "", "Tutorial.tutorial_sell_dnd", "_text"},
    // Dialog texts, which travel through the game's properties.
    {"money_lost", "", "game_menu._confirmation", "_item_text"},
    {"sale_exit_confirm", "", "game_menu._confirmation", "_item_text"},
    {"sale_replay_confirm", "", "game_menu._confirm_bea_card", "_item_text"},
    {"warning", "", "game_menu.warning", "_item_text"},
    {"Remove_player", "", "game_menu._confirmation", "_item_text"},
    {"decor_room_done", "", "Tutorial.tutorial_box", "_item_text"},
    {"decor_basement_goal", "", "Tutorial.tutorial_box", "_item_text"},
    {"Kitchen_screen._*", "", "Kitchen_screen._*", "_item_text"},
    {"goal_*", "", "game_menu.decor_card", "_text_goal"},
    // The results' messages.
    {"sale_msg_*", "", "sell_statistic.counters", "_text_message*"},
    {"sort_msg_*", "", "sort_congratulation.counters", "_text_message*"},
    // Hint lines and the greeting.
    {"hint_*", "hint_room_*", "main_menu.main", "_hint"},
    {"hint_room_*", "", "progress_map.main_decor*", "_hint"},
    {"Welcome_player", "", "main_menu.main", "_item_text"},
};

// Texts of the level data: a level's theme names its room on the result cards.
struct CLevelTie {
    const char* kind;
    const char* animation;
    const char* spriteGlob;
};

const CLevelTie kThemeTies[] = {
    {"sort", "sort_congratulation.counters", "_text_room*"},
    {"sort", "sort_fail.counters", "_text_room*"},
    {"sell", "sell_statistic.counters", "_text_theme*"},
    {"decor", "game_menu.decor_card", "_text_room*"},
};

// '*' matches any run of characters; a glob ends at its end or at '|', which starts another.
bool MatchesOne(const char* glob, const char* text) {
    if (*glob == '\0' || *glob == '|') return *text == '\0';
    if (*glob == '*') return MatchesOne(glob + 1, text) || (*text && MatchesOne(glob, text + 1));
    return *glob == *text && MatchesOne(glob + 1, text + 1);
}

bool Matches(const char* glob, const char* text) {
    for (const char* choice = glob; choice;
         choice = std::strchr(choice, '|') ? std::strchr(choice, '|') + 1 : nullptr)
        if (MatchesOne(choice, text)) return true;
    return false;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// The lines of a text: the game breaks them at backslash-n.
std::vector<std::wstring> LinesOf(const std::wstring& text) {
    std::vector<std::wstring> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && (text[i + 1] == L'n' || text[i + 1] == L'N')) {
            lines.emplace_back();
            ++i;
        } else {
            lines.back().push_back(text[i]);
        }
    }
    return lines;
}

// The keys of a text source in their order.
std::vector<std::string> KeysOf(const std::filesystem::path& path) {
    std::vector<std::string> keys;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        const size_t eq = line.find('=');
        if (start == std::string::npos || line[start] == '#' || eq == std::string::npos) continue;
        std::string key = line.substr(start, eq - start);
        key.erase(key.find_last_not_of(" \t") + 1);
        keys.push_back(key);
    }
    return keys;
}

const std::filesystem::path kTextFolder = QUILLORY_SOURCE_DIR "/content/text";

// The keys of the pack's text sources, the engine's own test texts left out.
std::vector<std::string> PackKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : std::filesystem::directory_iterator(kTextFolder)) {
        if (entry.path().filename().string().rfind("gui_", 0) == 0) continue;
        for (std::string& key : KeysOf(entry.path()))
            keys.push_back(std::move(key));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Keys no text sprite is tied to: the placeholders of the layouts, which the code replaces, and
// the engine's own test of letters beyond ASCII.
const std::set<std::string> kUnsetKeys = {"caption_default", "title_default", "body_default",
                                          "number_default", "greeting"};

// One drawable of an animation tree: the animation's "module.animation", the slot that hosts it.
struct CPart {
    std::string animation;
    std::string slot;
    ZQ::CDrawableAbstract* drawable = nullptr;
    std::string name;
};

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearGlobalTables();
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        resource = ZQ::HGENS::CResource::Instance();
        ASSERT_TRUE(resource->Load());
        ASSERT_TRUE(LoadLevelsDataFile("levelsdata.bin"));
    }
    void TearDown() override {
        resource->UnloadAll();
        resource.Reset();
        ZQ::HGENS::GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
        ClearGlobalTables();
    }

    static void Collect(const TAnimationPtr& animation, const std::string& name, const std::string& slot,
                        std::vector<CPart>& parts) {
        for (unsigned i = 0; i < animation->GetDrawableCount(); ++i) {
            auto* drawable = dynamic_cast<ZQ::CDrawableAbstract*>(animation->GetDrawable(i).Get());
            if (!drawable) continue;
            parts.push_back({name, slot, drawable, drawable->GetName()});
            auto* data = dynamic_cast<ZQ::IDrawableObjectData*>(drawable->GetData().Get());
            for (unsigned k = 0; data && k < data->GetSubstDescriptionCount(); ++k) {
                THolder<ZQ::ISubstAnimationDescription> hosted = data->GetSubstDescription(k);
                if (TAnimationPtr child = drawable->GetSubstituted(static_cast<int>(k)))
                    Collect(child, hosted->GetName() + "." + hosted->GetSubstitute(), drawable->GetName(),
                            parts);
            }
        }
    }

    static int LayerOf(const ZQ::CDrawableAbstract* drawable) {
        return const_cast<ZQ::CDrawableAbstract*>(drawable)->GetTransform().layer;
    }

    // The box a text stands on: the smallest picture under it that holds its anchor, narrowed to
    // the pictures beside it on its line. False when it stands on no picture.
    static bool BoxOf(const std::vector<CPart>& parts, ZQ::HGENS::CTextSpriteObject& text, const CRect& line,
                      int& left, int& right) {
        const float x = text.GetTransform().x, y = text.GetTransform().y;
        const ZQ::CDrawableAbstract* box = nullptr;
        CRect boxRect{};
        for (const CPart& part : parts) {
            auto* picture = dynamic_cast<ZQ::HGENS::CSpriteObject*>(part.drawable);
            if (!picture || part.drawable->GetTransform().opacity <= 0.0f ||
                LayerOf(picture) >= LayerOf(&text))
                continue;
            const CRect r = *picture->GetRect();
            if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
            const auto area = [](const CRect& c) { return int64_t{c.right - c.left} * (c.bottom - c.top); };
            if (!box || area(r) < area(boxRect)) {
                box = picture;
                boxRect = r;
            }
        }
        if (!box) return false;
        left = boxRect.left + kMargin;
        right = boxRect.right - kMargin;
        for (const CPart& part : parts) {
            auto* picture = dynamic_cast<ZQ::HGENS::CSpriteObject*>(part.drawable);
            if (!picture || picture == box || part.drawable->GetTransform().opacity <= 0.0f ||
                LayerOf(picture) <= LayerOf(box))
                continue;
            const CRect r = *picture->GetRect();
            // Beside the line: the picture's middle on the line's band, or the line's on the picture's.
            const int middle = (r.top + r.bottom) / 2, lineMiddle = (line.top + line.bottom) / 2;
            if (r.right <= r.left || !((middle >= line.top && middle <= line.bottom) ||
                                       (lineMiddle >= r.top && lineMiddle <= r.bottom)))
                continue;
            if (r.right <= x) left = std::max(left, r.right + kMargin);
            if (r.left >= x) right = std::min(right, r.left - kMargin);
        }
        return true;
    }

    // Sets text into the sprite line by line; a line wider than its box adds a failure.
    void Measure(const std::vector<CPart>& parts, const CPart& part, const std::string& source,
                 const std::wstring& text) {
        auto* sprite = dynamic_cast<ZQ::HGENS::CTextSpriteObject*>(part.drawable);
        if (!sprite || text.empty() || !sprite->GetTextDescription()) return;
        const std::wstring before = sprite->GetText();
        sprite->SetText(text);
        const CRect block = *sprite->GetRect();
        int left = 0, right = 0;
        if (BoxOf(parts, *sprite, block, left, right)) {
            ++measured;
            for (const std::wstring& line : LinesOf(text)) {
                sprite->SetText(line);
                const CRect r = *sprite->GetRect();
                if (r.left >= left && r.right <= right) continue;
                std::ostringstream failure;
                failure << source << " in " << part.animation << "." << part.name << ": \"" << Narrow(line)
                        << "\" is " << r.right - r.left << " px wide at x " << r.left << ".." << r.right
                        << ", its box " << right - left << " px at x " << left << ".." << right;
                failures.insert(failure.str());
            }
        }
        sprite->SetText(before);
    }

    // Every animation of the pack but the test screens' in a scene of its own, and every text
    // sprite of it with the texts set into it.
    void MeasureThePack() {
        keys = PackKeys();
        ASSERT_GT(keys.size(), 100u);
        // texts.txt comes first: its keys name the layouts' default texts by position.
        defaults = KeysOf(kTextFolder / "texts.txt");
        for (const std::string& module : resource->GetModuleNames()) {
            if (kTestModules.count(module)) continue;
            for (const std::string& animationName : resource->GetAnimationNames(module)) {
                const std::string fullName = module + "." + animationName;
                THolder<ZQ::HGENS::CScene> scene(new ZQ::HGENS::CScene);
                TAnimationPtr root = scene->CreateAnimation(fullName);
                ASSERT_TRUE(root) << fullName;
                root->SetXY(400.0f, 300.0f);
                ShowAsSeen(root);
                scene->Update(0.0f);
                std::vector<CPart> parts;
                Collect(root, fullName, "", parts);
                for (const CPart& part : parts)
                    if (dynamic_cast<ZQ::HGENS::CTextSpriteObject*>(part.drawable)) MeasureTexts(parts, part);
                scene->Clear();
            }
        }
    }

    // Faded in at the start of its idle loop, playing "all", or else at the end of its first
    // track (a card grown in, a button up).
    static void ShowAsSeen(const TAnimationPtr& root) {
        THolder<ZQ::IAnimationData> data = root->GetData();
        auto* tracks = dynamic_cast<ZQ::HGENS::CAnimationData*>(data.Get());
        if (THolder<ZQ::INamedPart> idle = data->GetNamedPart("_idle"))
            root->ShowFrame(idle->GetStart());
        else if (data->GetNamedPart("all"))
            root->Play("all", 0, false);
        else if (tracks && !tracks->GetNamedParts().empty())
            root->ShowFrame(tracks->GetNamedParts().front()->GetEnd());
    }

    void MeasureKey(const std::vector<CPart>& parts, const CPart& part, const std::string& key) {
        tiedKeys.insert(key);
        std::wstring text = resource->GetText(key);
        // A player's name in place of the format.
        if (const size_t at = text.find(L"%ls"); at != std::wstring::npos) text.replace(at, 3, L"Annabel");
        Measure(parts, part, "key \"" + key + "\"", text);
    }

    // The texts that land in one text sprite.
    void MeasureTexts(const std::vector<CPart>& parts, const CPart& part) {
        auto* sprite = dynamic_cast<ZQ::HGENS::CTextSpriteObject*>(part.drawable);
        const char* name = part.name.c_str();
        // The layout's own text, placeholders aside.
        auto* layout = dynamic_cast<ZQ::HGENS::CTextDescription*>(sprite->GetTextDescription().Get());
        const int position = layout ? layout->GetTextPosition() : -1;
        if (position >= 0 && static_cast<size_t>(position) < defaults.size() &&
            !kUnsetKeys.count(defaults[position]))
            MeasureKey(parts, part, defaults[position]);
        // A control's caption: "_item_" + N hosts its look, whose "_text" shows "item_" + N.
        if (part.name == "_text" && part.slot.rfind("_item_", 0) == 0)
            MeasureKey(parts, part, "item_" + part.slot.substr(6));
        for (const CTie& tie : kTies) {
            if (!Matches(tie.animationGlob, part.animation.c_str()) || !Matches(tie.sprite, name)) continue;
            for (const std::string& key : keys)
                if (Matches(tie.keyGlob, key.c_str()) && !Matches(tie.skipGlob, key.c_str()))
                    MeasureKey(parts, part, key);
        }
        for (const CLevelTie& tie : kThemeTies) {
            if (part.animation != tie.animation || !Matches(tie.spriteGlob, name)) continue;
            for (const auto& [levelName, level] : LevelTable) {
                if (level.kindName != tie.kind) continue;
                std::wstring theme;
                ToWideString(level.theme, theme);
                Measure(parts, part, "the theme of " + levelName, theme);
            }
        }
        // The wishes of the yard sale's shopping cards.
        if (part.animation == "interface.card_1" && (part.name == "_text" || part.name == "_text2"))
            for (const auto& [levelName, level] : LevelTable)
                for (const CShopperCardData& card : level.shopperCards)
                    for (const CCardEntryData& entry : card.entries)
                        Measure(parts, part, "a card of " + levelName, entry.text);
    }

    ZQ::HGENS::CEngineRef hge;
    THolder<ZQ::HGENS::CResource> resource;
    std::vector<std::string> defaults;
    std::vector<std::string> keys;
    std::set<std::string> failures;
    std::set<std::string> tiedKeys;
    int measured = 0;
};

TEST_F(TextFitTest, EveryLineFitsTheBoxItIsSetIn) {
    ASSERT_NO_FATAL_FAILURE(MeasureThePack());
    EXPECT_GT(measured, 300);
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
}

// A key added to the pack needs a tie above, or the test would not see where it is shown.
TEST_F(TextFitTest, EveryTextOfThePackIsSetInASprite) {
    ASSERT_NO_FATAL_FAILURE(MeasureThePack());
    for (const std::string& key : keys)
        if (!tiedKeys.count(key) && !kUnsetKeys.count(key))
            ADD_FAILURE() << "key \"" << key << "\" is tied to no text sprite";
}

}  // namespace
