/*
 * Checks the sample pack the build produces, attached as resource.dat and loaded into the
 * CResource singleton. SetUp attaches the pack before Load. TearDown undoes SetUp in reverse
 * order: it unloads, releases the holder, clears the text table and detaches every pack. The tests
 * look up modules, animations, images, fonts, texts, sounds and textures, and check the log
 * messages that misses leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/model/TextTable.h"
#include "framework/resource/Resource.h"
#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"

namespace ZQ::HGENS {
namespace {

using Platform::CLogCapture;

// The sample pack as the build makes it, loaded through the script and the text table.
class SamplePack : public ::testing::Test {
protected:
    void SetUp() override {
        // The path joins the build-folder macro and "/resource.dat" by literal concatenation; on
        // failure the ASSERT returns before Load runs.
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        resource = CResource::Instance();
        ASSERT_TRUE(resource->Load());
    }
    void TearDown() override {
        resource->UnloadAll();
        resource.Reset();
        // Texts are loaded through the text table, so clearing it keeps one test's texts out of
        // the next.
        GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
    }

    CEngineRef hge;
    THolder<CResource> resource;
};

TEST_F(SamplePack, DeclaresModulesAnimationsAndNamedParts) {
    std::vector<std::string> modules = resource->GetModuleNames();
    // binary_search needs a sorted range; names are matched exactly.
    std::sort(modules.begin(), modules.end());
    // Parts of the game add modules of their own.
    for (const char* name : {"Tutorial", "effects", "menu", "rounds_base", "scene_tests"})
        EXPECT_TRUE(std::binary_search(modules.begin(), modules.end(), name)) << name;
    EXPECT_EQ(resource->GetAnimationCount("menu"), 3);
    EXPECT_EQ(resource->GetAnimationNames("menu").size(), 3u);

    THolder<IAnimationData> button = resource->FindAnimationData("menu.button");
    ASSERT_TRUE(button);
    for (const char* track : {"_up", "_over", "_leave", "_down", "_disabled"})
        EXPECT_TRUE(button->GetNamedPart(track)) << track;
    // The "_over" part starts at 100; lookup is case-sensitive, so "_OVER" misses.
    EXPECT_EQ(button->GetNamedPart("_over")->GetStart(), 100.0f);
    EXPECT_FALSE(button->GetNamedPart("_OVER"));

    THolder<IAnimationData> panel = resource->FindAnimationData("panel");  // every module searched
    ASSERT_TRUE(panel);
    // The panel has five records, and record 3 is named "_item_ok".
    ASSERT_EQ(panel->GetObjectDataCount(), 5u);
    EXPECT_EQ(panel->GetObjectData(3)->GetName(), "_item_ok");
    EXPECT_TRUE(resource->FindAnimationData("effects.sparkle"));
    EXPECT_TRUE(resource->FindAnimationData("effects.window"));
    EXPECT_TRUE(resource->FindAnimationData("effects.jingle"));
    EXPECT_TRUE(resource->FindAnimationData("Tutorial.arrow"));
}

TEST_F(SamplePack, MissesLogTheirMessages) {
    struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"nope.button", "Module \"nope\" not found"},
        {"menu.nope", "AnimationData \"menu.nope\" not found"},
        {"nope", "AnimationData \"nope\" not found"},
        {"menu.button.x", "AnimationData \"menu.button.x\" not found"},  // later points stay in the name
    };
    // An unknown module is reported by its module name; every other miss reports the whole
    // requested name.
    for (const auto& c : cases) {
        CLogCapture log;
        EXPECT_FALSE(resource->FindAnimationData(c.name)) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name;
    }
    CLogCapture log;
    // Misses return 0 or an empty string; index 3 equals menu's animation count of 3, so it is out
    // of range; only the unknown module is expected to log.
    EXPECT_EQ(resource->GetAnimationCount("nope"), 0);
    EXPECT_EQ(resource->GetAnimationName("nope", 0), "");
    EXPECT_EQ(resource->GetAnimationName("menu", 3), "");
    EXPECT_EQ(resource->GetModuleName(-1), "");
    EXPECT_TRUE(log.Contains("Module \"nope\" not found"));
}

TEST_F(SamplePack, ImagesAreCutFromTheirTextures) {
    THolder<IImage> photo = resource->GetImageByName("photo");
    ASSERT_TRUE(photo);
    // The photo is 128 wide and its sprite carries a loaded texture.
    EXPECT_EQ(photo->GetWidth(), 128.0f);
    EXPECT_NE(photo->GetSprite()->GetTexture(), 0u);
    THolder<IImage> cursor = resource->GetImageByName("cursor");
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->GetHeight(), 24.0f);
    EXPECT_NE(resource->GetImage(0)->GetSprite(),
              resource->GetImage(0)->GetSprite());  // a new sprite each call
    // A negative index returns null.
    EXPECT_FALSE(resource->GetImage(-1));
    EXPECT_FALSE(resource->GetImage(static_cast<int>(resource->GetSpriteInfoCount())));  // parts add more
    EXPECT_FALSE(resource->GetImageByName("nope"));
}

TEST_F(SamplePack, FontsLoadOnceAndFailuresAreRetried) {
    THolder<IFont> normal = resource->GetFontByName("normal");
    ASSERT_TRUE(normal);
    // A font loads once: its name and index 0 give the same holder.
    EXPECT_EQ(normal, resource->GetFont(0));
    EXPECT_GT(normal->GetHeight(), 12.0f);
    EXPECT_GT(normal->GetTextWidth(L"OK"), 10.0f);
    // "Grüße" measures wider than "Gre", so the non-ASCII glyphs have widths.
    EXPECT_GT(normal->GetTextWidth(L"Grüße"), normal->GetTextWidth(L"Gre"));
    // The cast to CFont reaches glyphs and pages, which IFont does not offer.
    const tagChar* glyph = static_cast<CFont*>(normal.Get())->GetGlyph(L'O');
    ASSERT_NE(glyph, nullptr);
    EXPECT_NE(glyph->sprite->GetTexture(), 0u);  // its page Font\0\0_000.png loaded
    THolder<IFont> title = resource->GetFontByName("title");
    ASSERT_TRUE(title);
    EXPECT_GT(title->GetHeight(), normal->GetHeight());
    EXPECT_EQ(static_cast<CFont*>(title.Get())->GetPageCount(), 2u);

    // Failures are not remembered: both attempts reach the loader and log again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        CLogCapture log;
        EXPECT_FALSE(resource->GetFont(5));
        EXPECT_TRUE(log.Contains("Can't find font 5"));
    }
    {
        CLogCapture log;
        EXPECT_FALSE(resource->GetFont(0x7FFFFFFF));  // refused, not a cache of two billion entries
        EXPECT_TRUE(log.Contains("Can't find font 2147483647"));
    }
    CLogCapture log;
    EXPECT_FALSE(resource->GetFont(-1));
    EXPECT_FALSE(resource->GetFontByName("nope"));
    EXPECT_TRUE(log.Contains("Can't find font nope"));
}

TEST_F(SamplePack, TextsAndTextLayouts) {
    // The backslash-n in the text stays as two characters rather than becoming a line feed.
    EXPECT_EQ(std::wstring(resource->GetText("item_ok")), L"OK");
    EXPECT_EQ(std::wstring(resource->GetText("body_default")), L"Restore the house\\nroom by room.");
    EXPECT_EQ(std::wstring(resource->GetText("greeting")).substr(0, 5), L"Gr\u00fc\u00dfe");
    // A missing key yields an empty string, not null.
    ASSERT_NE(resource->GetText("missing"), nullptr);
    EXPECT_EQ(std::wstring(resource->GetText("missing")), L"");
    // Layout 1 carries its own text and font index 1.
    THolder<ITextDescrition> title = resource->GetTextDescription(1);
    ASSERT_TRUE(title);
    EXPECT_EQ(std::wstring(title->GetText()), L"Quillory");
    EXPECT_EQ(title->GetFontIndex(), 1);
    EXPECT_FALSE(resource->GetTextDescription(-1));
    EXPECT_TRUE(resource->GetTextDescription(3));  // the first declared by a part
    // An index equal to the layout count is out of range.
    EXPECT_FALSE(resource->GetTextDescription(static_cast<int>(resource->GetTextDescriptionCount())));
}

TEST_F(SamplePack, SoundsByNameThenByDeclaredIndex) {
    // An engine started and stopped by an earlier test leaves the sound device closed.
    Platform::CAudioDevice::Get().Reopen();
    EXPECT_NE(resource->GetSound("click_menu")->GetHandle(), 0u);     // Sound\click_menu.ogg
    EXPECT_NE(resource->GetSound("19 Item Found")->GetHandle(), 0u);  // declared first: Sound\0
    {
        CLogCapture log;
        EXPECT_EQ(resource->GetSound("never declared")->GetHandle(), 0u);
        EXPECT_TRUE(log.Contains("[W] SOUND Sound\\4 NOT FOUND"));  // the number of declared names
    }
    CLogCapture log;
    // A negative index still returns a sound object, with handle 0 and no log line.
    EXPECT_EQ(resource->GetSoundByIndex(-1)->GetHandle(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SamplePack, Jpeg2000TextureCarriesItsMaskAsAlpha) {
    THolder<CResourceCache> cache = CResourceCache::Instance();
    // Texture index 1 is the JPEG 2000 one; alpha sits in the top byte of each 32-bit pixel.
    const HTEXTURE tex = cache->GetTextureByIndex(1);
    ASSERT_NE(tex, 0u);
    ASSERT_EQ(hge->Texture_GetWidth(tex), 128);
    ASSERT_EQ(hge->Texture_GetHeight(tex), 128);
    const uint32_t* pixels = hge->Texture_Lock(tex, true);
    ASSERT_NE(pixels, nullptr);
    // Pixels are row-major, 128 per row.
    auto at = [&](int x, int y) { return pixels[y * 128 + x]; };
    // The mask is a disc, opaque in its upper half and half transparent in its lower half.
    EXPECT_EQ(at(64, 20) >> 24, 255u);
    EXPECT_EQ(at(64, 108) >> 24, 128u);
    EXPECT_EQ(at(2, 2) >> 24, 0u);
    EXPECT_EQ(at(2, 125) >> 24, 0u);
    // The picture is lossless: red 2x, green 2y, blue 255 - x.
    EXPECT_EQ(at(40, 30) & 0xFFFFFF, (80u << 16) | (60u << 8) | 215u);
    hge->Texture_Unlock(tex);

    CLogCapture log;
    // A second lookup returns the cached handle, -1 gives 0, and neither call logs.
    EXPECT_EQ(cache->GetTextureByIndex(1), tex);
    EXPECT_EQ(cache->GetTextureByIndex(-1), 0u);
    EXPECT_TRUE(log.Lines().empty());
    // After FreeTextures, the next lookup by index loads the texture again.
    cache->FreeTextures();
    EXPECT_NE(cache->GetTextureByIndex(1), 0u) << "loaded again";
    EXPECT_TRUE(log.Lines().empty()) << "loading is no news for the log";
    // Textures are also found by declared name; an unknown name gives 0.
    EXPECT_NE(cache->GetTexture("particles"), 0u);
    EXPECT_EQ(cache->GetTexture("never declared"), 0u);
}

TEST_F(SamplePack, UnloadAllLeavesAFreshEmptyManager) {
    resource->UnloadAll();
    // After UnloadAll, GetResource hands out a different manager with no modules.
    THolder<IResource> fresh = GetResource();
    EXPECT_NE(fresh.Get(), static_cast<IResource*>(resource.Get()));
    EXPECT_EQ(fresh->GetModuleCount(), 0);
    CLogCapture log;
    EXPECT_FALSE(fresh->FindAnimationData("menu.button"));
    EXPECT_TRUE(log.Contains("Module \"menu\" not found"));
    // The holder is rebound to the current singleton so that TearDown unloads that one.
    resource = CResource::Instance();
}

}  // namespace
}  // namespace ZQ::HGENS
