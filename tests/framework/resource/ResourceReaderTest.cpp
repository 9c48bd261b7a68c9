/*
 * Exercises CResourceReader, the object a script's FillResource function calls to declare
 * textures, fonts, sounds, text layouts, modules, animations and the keyed records inside them.
 * Each test gets its own CResource with a reader bound to it. A test then either runs a script
 * through RegisterInterface, BuildFromSource and Execute, or calls the reader's methods directly.
 * Calls must follow the order module, then animation, then record, because keys land on the record
 * created last. Textures go to the CResourceCache singleton rather than the test's manager, so
 * TearDown empties that cache after every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/resource/AngelScriptApi.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceReader.h"
#include "platform/Log.h"

namespace ZQ::HGENS {
namespace {

using Platform::CLogCapture;

// A reader filling a manager of its own (not the singleton).
class ReaderTest : public ::testing::Test {
protected:
    // A fresh manager per test keeps modules and counts from carrying over; the reader is given
    // its raw pointer.
    void SetUp() override {
        manager = new CResource;
        reader = new CResourceReader(manager.Get());
    }
    // The texture cache is shared by all tests, so without this the AddTexture counts would pile
    // up across tests.
    void TearDown() override { CResourceCache::Instance()->UnloadAll(); }

    // Registration comes first because the script calls the registered methods; a failed build
    // returns false before Execute, so none of the script runs.
    bool Run(const std::string& script) {
        reader->RegisterInterface();
        if (!reader->BuildFromSource(script)) return false;
        reader->Execute();
        return true;
    }
    THolder<CAnimationData> Animation(const std::string& module, const std::string& name) {
        CModule* m = manager->FindModule(module);
        // The count check comes before operator[], so a missing name never gets an empty entry
        // inserted; the entry is then cast unchecked to animation data.
        if (!m || !m->Get().count(name)) return nullptr;
        return THolder<CAnimationData>(static_cast<CAnimationData*>(m->Get()[name].Get()));
    }
    template <class T>
    THolder<T> Record(const std::string& module, const std::string& name, unsigned index) {
        THolder<CAnimationData> a = Animation(module, name);
        // An index at or past the record count gives null, and dynamic_cast gives null for a
        // record of another kind, so a test checks position and kind at once.
        if (!a || index >= a->GetObjectDataCount()) return nullptr;
        return THolder<T>(dynamic_cast<T*>(a->GetObjectData(index).Get()));
    }
    // A sprite record to put keys on.
    THolder<CDrawableObjectData> Sprite() {
        // Module "m", animation "a", then sprite "s", which becomes record 0 and the target of
        // later key calls.
        reader->CreateModule("m");
        reader->CreateAnimationData("a");
        reader->CreateSpriteObjectData("s");
        return Record<CDrawableObjectData>("m", "a", 0);
    }

    THolder<CResource> manager;
    THolder<CResourceReader> reader;
};

// A script that calls every method once.
const char* kEveryMethod = R"(
void FillResource(CResourceReader@ r)
{
    r.AddTexture("t");
    r.AddHGESpriteInfo("img", 0, 1, 2, 3, 4);
    r.AddFont("f");
    r.AddTextInfo("layout", 0, 1, 2, 0x41, 3);
    r.AddSoundInfo("snd");
    r.AddTextFile("ignored");
    r.CreateModule("mod");
    r.CreateAnimationData("anim");
    r.AddNamedPart("all", 0, 100, 2);
    r.CreateSpriteObjectData("spr");
    r.AddSubstAnimation("mod", "other");
    r.AddCommandSubstAnimation("other.all", 50);
    r.AddFlip(1, 0);
    r.AddSpriteIDResource(0, 10);
    r.AddHotspot(1, 2, 0, 0);
    r.AddOffset(3, 4, 1, 10);
    r.AddLayer(5, 0);
    r.AddOpaque(255, 0, 0);
    r.AddRotate(90, 0, 0);
    r.AddZoom(150, 50, 0, 0);
    r.AddColor(255, 255, 0, 0, 0, 100);
    r.AddBlendMode(3, 0);
    r.AddSkew(1, 2, 3, 4);
    r.AddParamModifier(1, 1, 2, 90, -90, 1000, 2000);
    r.CreateTextSpriteObjectData("txt");
    r.AddTextSpriteIDResource(0, 0);
    r.CreateParticleSystem("named");
    r.AddParticleID(7, 0);
    r.AddParticleIDSprite(2, 0);
    r.AddParticleCommand(1, 0);
    r.CreateClippingObjectData("named too");
    r.CreateSoundObjectData("sound");
    r.AddSndIDResource(0, 0);
    r.AddActionSound(1, 0);
    r.AddParamSound(3, 4, 0);
}
)";

TEST_F(ReaderTest, AllMethodsRegisterAndAScriptCallingEachRuns) {
    EXPECT_EQ(reader->RegisterInterface(), CResourceReader::kMethodCount);
    ASSERT_TRUE(reader->BuildFromSource(kEveryMethod));
    reader->Execute();

    // One AddTexture call leaves one texture in the shared cache.
    EXPECT_EQ(CResourceCache::Instance()->GetCount(), 1);
    EXPECT_EQ(manager->GetSpriteInfoCount(), 1u);
    EXPECT_EQ(manager->GetFontNameCount(), 1u);
    EXPECT_EQ(manager->GetSoundNameCount(), 1u);
    THolder<ITextDescrition> layout = manager->GetTextDescription(0);
    ASSERT_TRUE(layout);
    // AddTextInfo("layout", 0, 1, 2, 0x41, 3) is expected to give horizontal alignment 1, vertical
    // alignment 0x40 and line spacing 2.
    EXPECT_EQ(layout->GetHAlign(), 1);
    EXPECT_EQ(layout->GetVAlign(), 0x40);
    EXPECT_EQ(layout->GetLineSpacing(), 2);

    THolder<CAnimationData> anim = Animation("mod", "anim");
    ASSERT_TRUE(anim);
    // Records are numbered in creation order: sprite 0, text sprite 1, particle 2, clipping 3,
    // sound 4; the Record calls below use these indices.
    ASSERT_EQ(anim->GetObjectDataCount(), 5u);
    THolder<INamedPart> part = anim->GetNamedPart("all");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetEnd(), 100.0f);
    EXPECT_EQ(part->GetLoops(), 2);

    // Every key call from AddSubstAnimation through AddParamModifier lands on this sprite, the
    // current record at that point in the script.
    auto sprite = Record<CSpriteObjectData>("mod", "anim", 0);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetName(), "spr");
    EXPECT_EQ(sprite->GetSubstDescriptionCount(), 1u);
    EXPECT_EQ(sprite->GetSubstDescription(0)->GetSubstitute(), "other");
    ASSERT_EQ(sprite->GetCommandSubstKeys()->Get().size(), 1u);
    EXPECT_EQ(sprite->GetCommandSubstKeys()->Get()[0].time, 50.0f);
    EXPECT_EQ(sprite->GetIDResourceKeys()->Get().at(0).duration, 10.0f);
    EXPECT_EQ(sprite->GetOffsetKeys()->Get().at(0).kind, 1);
    EXPECT_EQ(sprite->GetOffsetKeys()->Get().at(0).value, TPoint<float>(3, 4));
    // Values are converted on the way in: opacity 255 becomes 1.0, 90 degrees about 1.5708
    // radians, zoom 150 and 50 become 1.5 and 0.5, and colour 255, 255, 0, 0 becomes
    // CSceneColor(1, 0, 0, 1).
    EXPECT_EQ(sprite->GetOpaqueKeys()->Get().at(0).value, 1.0f);
    EXPECT_NEAR(sprite->GetRotateKeys()->Get().at(0).value, 1.5708f, 1e-4);
    EXPECT_EQ(sprite->GetScaleKeys()->Get().at(0).value, TPoint<float>(1.5f, 0.5f));
    EXPECT_EQ(sprite->GetColorKeys()->Get().at(0).value, CSceneColor(1, 0, 0, 1));
    EXPECT_EQ(sprite->GetColorKeys()->Get().at(0).duration, 100.0f);
    // For param 1, the bounds 90 and -90 are stored in radians and the periods 1000 and 2000 as 1
    // and 2.
    const CParamModifierData& mod = sprite->GetParamModifiers()->Get().at(0);
    EXPECT_NEAR(mod.min, 1.5708f, 1e-4);
    EXPECT_NEAR(mod.max, -1.5708f, 1e-4);
    EXPECT_EQ(mod.periodMin, 1.0f);
    EXPECT_EQ(mod.periodMax, 2.0f);

    EXPECT_TRUE(Record<CTextSpriteObjectData>("mod", "anim", 1));
    auto particle = Record<CParticleObjectData>("mod", "anim", 2);
    ASSERT_TRUE(particle);
    EXPECT_EQ(particle->GetName(), "");  // particle and clipping records keep no name
    EXPECT_EQ(particle->GetIDResourceKeys()->Get().at(0).value, 7);
    auto clipping = Record<CClippingObjectData>("mod", "anim", 3);
    ASSERT_TRUE(clipping);
    EXPECT_EQ(clipping->GetName(), "");
    auto sound = Record<CSoundObjectData>("mod", "anim", 4);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetParamSoundKeys()->Get().at(0).value, TPoint<int32_t>(3, 4));
}

// Keys given as (value, kind, duration), and the list expected afterwards.
struct CMergeCase {
    const char* name;
    std::vector<std::vector<int>> calls;
    std::vector<std::pair<int, float>> keys;  // value, duration
};

class MergeRule : public ReaderTest, public ::testing::WithParamInterface<CMergeCase> {};

TEST_P(MergeRule, RepeatedHoldKeysFoldIntoTheKeyBefore) {
    THolder<CDrawableObjectData> sprite = Sprite();
    ASSERT_TRUE(sprite);
    for (const auto& call : GetParam().calls)
        reader->AddOpaque(call[0], call[1], call[2]);
    const auto& keys = sprite->GetOpaqueKeys()->Get();
    ASSERT_EQ(keys.size(), GetParam().keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        // Stored opacity is the value divided by 255, so 5 is compared as 5/255.
        EXPECT_FLOAT_EQ(keys[i].value, static_cast<float>(GetParam().keys[i].first / 255.0)) << i;
        EXPECT_FLOAT_EQ(keys[i].duration, GetParam().keys[i].second) << i;
    }
}

// Two equal hold keys stay two. A third equal kind-0 key adds its duration to the key before the
// last, so 5,5,5 at 100 each gives 200 and 100, and 3,5,5 gives 3 at 200 and then 5 at 100. A
// kind-1 key or a different value is appended instead.
const CMergeCase kMergeCases[] = {
    {"three_equal", {{5, 0, 100}, {5, 0, 100}, {5, 0, 100}}, {{5, 200}, {5, 100}}},
    {"four_equal", {{5, 0, 100}, {5, 0, 100}, {5, 0, 100}, {5, 0, 100}}, {{5, 300}, {5, 100}}},
    {"folds_into_a_different_key", {{3, 0, 100}, {5, 0, 100}, {5, 0, 100}}, {{3, 200}, {5, 100}}},
    {"one_key_never_merges", {{5, 0, 100}, {5, 0, 100}}, {{5, 100}, {5, 100}}},
    {"linear_key_never_merges", {{5, 0, 100}, {5, 0, 100}, {5, 1, 100}}, {{5, 100}, {5, 100}, {5, 100}}},
    {"different_value_appends", {{5, 0, 100}, {5, 0, 100}, {6, 0, 100}}, {{5, 100}, {5, 100}, {6, 100}}},
};

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Keys, MergeRule, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With three equal hold keys per channel, blend, offset, zoom, rotate and colour fold to two keys
// (the first lasting 200), while layer and hotspot keep all three.
TEST_F(ReaderTest, MergeAppliesToEveryMergingChannelAndNotToTheOthers) {
    THolder<CDrawableObjectData> sprite = Sprite();
    for (int i = 0; i < 3; ++i) {
        reader->AddBlendMode(5, 100);
        reader->AddOffset(1, 2, 0, 100);
        reader->AddZoom(100, 100, 0, 100);
        reader->AddRotate(45.0f, 0, 100);
        reader->AddColor(1, 2, 3, 4, 0, 100);
        reader->AddLayer(1, 100);
        reader->AddHotspot(1, 1, 0, 100);
    }
    EXPECT_EQ(sprite->GetBlendKeys()->Get().size(), 2u);
    EXPECT_EQ(sprite->GetBlendKeys()->Get()[0].duration, 200.0f);
    EXPECT_EQ(sprite->GetOffsetKeys()->Get().size(), 2u);
    EXPECT_EQ(sprite->GetScaleKeys()->Get().size(), 2u);
    EXPECT_EQ(sprite->GetRotateKeys()->Get().size(), 2u);
    EXPECT_EQ(sprite->GetColorKeys()->Get().size(), 2u);
    EXPECT_EQ(sprite->GetLayerKeys()->Get().size(), 3u);
    EXPECT_EQ(sprite->GetHotspotKeys()->Get().size(), 3u);
}

TEST_F(ReaderTest, KeysGoToTheFirstCurrentRecordOfTheirTargets) {
    reader->CreateModule("m");
    reader->CreateAnimationData("a");
    // The particle becomes record 0 and the clipping record 1; each key goes to whichever was
    // created last.
    reader->CreateParticleSystem("p");
    reader->AddLayer(3, 0);
    reader->AddOffset(1, 1, 0, 0);
    reader->AddRotate(10, 0, 0);  // drawables only: dropped
    reader->CreateClippingObjectData("c");
    reader->AddLayer(4, 0);
    reader->AddZoom(200, 200, 0, 0);
    reader->AddParamModifier(2, 1, 1, 90, -90, 1000, 1000);  // not param 1: stored as given
    reader->AddParamModifier(0, 1, 1, 1, 1, 1, 1);           // param 0: dropped
    auto particle = Record<CParticleObjectData>("m", "a", 0);
    auto clipping = Record<CClippingObjectData>("m", "a", 1);
    ASSERT_TRUE(particle && clipping);
    EXPECT_EQ(particle->GetLayerKeys()->Get().at(0).value, 3);
    EXPECT_EQ(particle->GetOffsetKeys()->Get().size(), 1u);
    EXPECT_EQ(clipping->GetLayerKeys()->Get().at(0).value, 4);
    // AddZoom(200, 200) arrives on the clipping as scale (2, 2).
    EXPECT_EQ(clipping->GetScaleKeys()->Get().at(0).value, TPoint<float>(2, 2));
    ASSERT_EQ(clipping->GetParamModifiers()->Get().size(), 1u);
    // For a param other than 1 no conversion happens, so min stays 90.
    EXPECT_EQ(clipping->GetParamModifiers()->Get()[0].min, 90.0f);

    CLogCapture log;
    reader->AddOpaque(255, 0, 0);  // a clipping takes no opacity
    EXPECT_TRUE(log.Contains("Warning: CResourceReader::AddOpaque"));
}

// Repeating CreateModule("m") continues the existing module, so "a" and "b" sit side by side;
// repeating CreateAnimationData("a") replaces it with one lacking the part "first". Only m and n
// exist, so the count is 2.
TEST_F(ReaderTest, ModulesContinueAndAnimationsAreReplaced) {
    reader->CreateModule("m");
    reader->CreateAnimationData("a");
    reader->AddNamedPart("first", 0, 1, 1);
    reader->CreateModule("n");
    reader->CreateModule("m");
    reader->CreateAnimationData("b");
    EXPECT_TRUE(Animation("m", "a"));
    EXPECT_TRUE(Animation("m", "b"));
    reader->CreateAnimationData("a");
    ASSERT_TRUE(Animation("m", "a"));
    EXPECT_FALSE(Animation("m", "a")->GetNamedPart("first"));
    EXPECT_EQ(manager->GetModuleCount(), 2);
}

TEST_F(ReaderTest, CallsWithoutTheirRecordAreIgnored) {
    CLogCapture log;
    // Without a module there is nowhere to attach the animation, so each later call also lacks its
    // record and is only logged.
    reader->CreateAnimationData("orphan");  // no module yet
    reader->AddNamedPart("x", 0, 1, 1);
    reader->CreateSpriteObjectData("s");
    reader->AddOffset(1, 1, 0, 0);
    reader->AddSubstAnimation("a", "b");
    reader->AddCommandSubstAnimation("b", 0);
    reader->AddBlendMode(1, 0);
    reader->AddParticleID(1, 0);
    EXPECT_EQ(manager->GetModuleCount(), 0);
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(ReaderTest, ColourComponentsOutsideTheByteRangeWrapWithoutOverflow) {
    THolder<CDrawableObjectData> sprite = Sprite();
    // Components outside 0-255, up to 0x7FFFFFFF, are accepted without integer overflow; the two
    // keys differ, so both are kept.
    reader->AddColor(300, -1, 1000, 0x7FFFFFFF, 0, 0);
    reader->AddColor(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0);
    EXPECT_EQ(sprite->GetColorKeys()->Get().size(), 2u);
}

TEST_F(ReaderTest, MessagesAreLoggedWithTheirTypeText) {
    struct {
        AngelScript::asEMsgType type;
        const char* text;
    } cases[] = {{AngelScript::asMSGTYPE_ERROR, "ERR "},
                 {AngelScript::asMSGTYPE_WARNING, "WARN "},
                 {AngelScript::asMSGTYPE_INFORMATION, "INFO "}};
    for (const auto& c : cases) {
        CLogCapture log;
        AngelScript::asSMessageInfo info{"sec", 3, 7, c.type, "msg"};
        reader->MessageCallback(&info);
        // The expected line is "ANGELSCRIPT: section (row, column) | label | message".
        EXPECT_TRUE(log.Contains(std::string("ANGELSCRIPT: sec (3, 7) | ") + c.text + " | msg")) << c.text;
    }
}

TEST_F(ReaderTest, ScriptErrorsAreLoggedAndTheBuildFails) {
    CLogCapture log;
    // The unknown method on row 3 fails the build; the log names section "animation" and labels
    // the error ERR.
    EXPECT_FALSE(Run("void FillResource(CResourceReader@ r)\n{\n    r.NoSuchMethod();\n}\n"));
    EXPECT_TRUE(log.Contains("ANGELSCRIPT: animation (3, ")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_TRUE(log.Contains("| ERR  | "));
}

TEST_F(ReaderTest, DeclarationsAreNumberedInOrder) {
    reader->AddTexture("x");
    reader->AddTexture("y");
    reader->AddTexture("x");
    // Textures are counted per call, not per name, so the repeated "x" is a third one.
    EXPECT_EQ(CResourceCache::Instance()->GetCount(), 3);
    reader->AddFont("a");
    reader->AddFont("b");
    EXPECT_EQ(manager->GetFontNameCount(), 2u);
    // Declaring fonts creates no text layout, so layout 0 stays missing.
    EXPECT_FALSE(manager->GetTextDescription(0));
}

}  // namespace
}  // namespace ZQ::HGENS
