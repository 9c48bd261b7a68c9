#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"
#include "platform/hge/Hge.h"
#include "rounds/decor/DecorLayers.h"

// A free four-cornered quad whose texture repeats across it: a floor or a wall of a room.
class CRoomSurface : public ZQ::CRefCount, public ZQ::IDrawable {
public:
    static constexpr int32_t kLayer = CDecorLayers::kSurfaces;
    static constexpr uint32_t kWhite = 0xFFFFFFFF;

    CRoomSurface(const char* texture, const ZQ::TPoint<int> (&corners)[4]);

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;
    void Detach() override {}
    // With wrapping texture addressing, which is back to clamp afterwards.
    void Render() override;
    int GetLayer() const override { return m_layer; }
    const ZQ::CRect* GetRect() override { return &m_rect; }
    ZQ::THolder<ZQ::IScene> GetScene() override { return {}; }
    bool IsShown() override { return m_shown; }
    void SetScene(ZQ::THolder<ZQ::IScene>) override {}
    void SetShown(bool shown) override { m_shown = shown; }

    // The tiles follow the texture's size: a texture of exactly 128 px tiles as 102 px; one that
    // does not load (size 0) keeps the tiling it had.
    void SetTexture(const char* name);
    void SetColor(uint32_t argb);

    float m_tilesU = 8.0f;
    float m_tilesV = 4.0f;
    float m_lengthP0P3 = 0.0f;
    float m_lengthP2P3 = 0.0f;
    ZQ::CRect m_rect;
    int32_t m_layer = kLayer;
    bool m_shown = true;
    ZQ::HGENS::CEngineRef m_hge;
    hgeQuad m_quad{};
    uint32_t m_color = kWhite;
};

ZQ::THolder<CRoomSurface> CreateRoomSurface(const char* texture, int x0, int y0, int x1, int y1, int x2,
                                            int y2, int x3, int y3);

// The room of a decoration round: the floor between the two corner cells of the level's grid
// and the two walls rising from its back edges, drawn as three textured quads.
class CDecorRoom : public ZQ::CRefCount {
public:
    static constexpr uint32_t kLeftWallTint = 0xFFDDDDDD;

    CDecorRoom(const std::string& floorName, const std::string& wallName)
        : m_initialFloorName(floorName), m_initialWallName(wallName) {}
    ~CDecorRoom() override;

    // Corner cells and screen corners from the level, then the surfaces. A level without exactly
    // two corner cells (code 1) gets neither surfaces nor a floor: that is logged.
    void Build(const std::string& levelName, ZQ::THolder<ZQ::IScene> scene, int wallHeight);
    void SetFloorTexture(const std::string& name, bool rebuild);
    void SetWallTexture(const std::string& name, bool rebuild);
    // Both corners of the floor; false without them.
    bool GetFloorCorners(ZQ::TPoint<int>& minimum, ZQ::TPoint<int>& maximum) const;

    ZQ::THolder<ZQ::IScene> m_scene;
    std::vector<ZQ::TPoint<int>> m_screenCorners;
    int32_t m_wallHeight = 0;
    std::string m_wallTextureName;
    std::string m_floorTextureName;
    ZQ::THolder<CRoomSurface> m_floor;
    ZQ::THolder<CRoomSurface> m_leftWall;
    ZQ::THolder<CRoomSurface> m_rightWall;
    std::vector<ZQ::TPoint<int>> m_cornerCells;
    std::string m_initialFloorName;
    std::string m_initialWallName;

private:
    bool ComputeCorners(const std::string& levelName);
    void BuildSurfaces();
    void DropSurface(ZQ::THolder<CRoomSurface>& surface);
};

ZQ::THolder<CDecorRoom> CreateDecorRoom(const std::string& floorName, const std::string& wallName);
