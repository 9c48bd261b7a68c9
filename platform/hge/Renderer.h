#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/hge/Hge.h"
#include "platform/hge/ProgramCache.h"
#include "platform/hge/TextureStore.h"

namespace ZQ::Platform {

// The OpenGL side of drawing. Quads, triangles and lines are queued in one vertex array and drawn
// with one call until the blend mode, primitive type, clipping, transform, texture addressing or
// target changes, or a ninth texture comes: each vertex carries the unit of its texture, so
// pictures from several textures share a call and keep the order they were queued in. A call of
// one texture takes a plain program; only a call that mixes textures pays for choosing per vertex.
// Colour add and colour multiply have programs of their own, so no pixel pays for that choice.
// Targets draw into framebuffer objects whose row 0 is the top of the picture. The window's
// scene goes straight to the window when the logical screen fills it pixel for pixel; it goes
// through a framebuffer object of the logical size, copied to the window by Present, when it must
// be scaled or letterboxed, and once the window has been read back (after a buffer swap only a
// copy of our own is sure to hold the picture).
class CRenderer {
public:
    explicit CRenderer(CTextureStore& textures) : m_textures(textures) {}
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // With the context current. programCache: the folder of the linked programs kept between
    // runs (see CProgramCache); empty for none.
    bool Init(int width, int height, const std::string& programCache, std::string* error);
    void Shutdown();
    bool Ready() const { return m_ready; }
    bool InScene() const { return !m_passes.empty(); }

    HTARGET CreateTarget(int width, int height, bool zbuffer);
    void FreeTarget(HTARGET target);
    HTEXTURE TargetTexture(HTARGET target);

    // fitsWindow: the window's drawable is the logical size with nothing around it, so the
    // window's scene may draw straight into it. drawn false: the window's scene takes its calls
    // but puts nothing into the window, which keeps its last picture (a scripted run's frames
    // that nobody looks at: drawing them in software was most of such a run's time).
    bool BeginScene(HTARGET target, bool fitsWindow = false, bool drawn = true);
    // Returns true when the scene that ended was the window's (the caller then presents it).
    bool EndScene();
    // Copies the window's picture into the default framebuffer, letterboxed into (x, y, w, h) of a
    // drawable of drawableW × drawableH; nothing to do for a picture drawn straight to the window.
    void Present(int drawableW, int drawableH, int x, int y, int w, int h);
    // Whether the window's last scene was drawn (see BeginScene).
    bool WindowDrawn() const { return m_windowDrawn; }

    void Clear(uint32_t color);
    void RenderQuad(const hgeQuad& quad);
    void RenderTriple(const hgeTriple& triple);
    void RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z);
    void RenderPoints(const hgePointVertex* points, int count, HTEXTURE tex, int blend);
    hgeVertex* StartBatch(int primType, HTEXTURE tex, int blend, int* maxPrim);
    void FinishBatch(int primitives);
    void SetClipping(int x, int y, int w, int h);
    void SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale);
    void SetWrap(bool wrap);
    bool Wrap() const { return m_wrap; }
    bool ReadPixels(HTARGET target, int x, int y, int w, int h, uint32_t* argb);

    void Flush();
    // Before a texture's memory copy is touched or the texture goes away.
    void FlushIfUsing(HTEXTURE tex);
    // Texture units one call can sample (the shader's texture array).
    static constexpr int kTextureUnits = 8;
    hgeGfxStats Stats() const;

private:
    struct CTarget {
        bool used = false;
        uint32_t generation = 0;
        int width = 0, height = 0;
        bool zbuffer = false;
        HTEXTURE tex = 0;
        GLuint fbo = 0, depth = 0;
    };
    // One BeginScene/EndScene pair: where it draws, with its clipping and transform.
    struct CRenderPass {
        HTARGET target = 0;
        GLuint fbo = 0;
        int width = 0, height = 0;
        bool depth = false;
        bool flipped = false;  // the window's own framebuffer: row 0 is the bottom
        bool clip = false;
        bool drawn = true;  // false: calls are taken and dropped
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
        float affine[6] = {1, 0, 0, 0, 1, 0};  // x' = a0 x + a1 y + a2, y' = a3 x + a4 y + a5
    };

    struct CProgram {
        GLuint name = 0;
        GLint uMatrix = -1;
        bool matrixStale = true;  // the pass's transform has changed since it was uploaded
        bool failed = false;      // building it failed; not tried again
    };

    CTarget* FindTarget(HTARGET target);
    bool EnsureTargetFbo(CTarget& target);
    void BindPass(const CRenderPass& pass);
    void SetBatchState(int primType, int blend);
    // The unit that tex has in the queued call, taken when it has none (after a flush when all
    // are taken); kNoTexture for 0.
    uint8_t UnitFor(HTEXTURE tex);
    bool ReadWindow(int x, int y, int w, int h, uint32_t* argb);
    // The window's off-screen picture, made (black) on first need.
    bool EnsureSceneFbo();
    int VerticesPerPrim() const { return m_primType == HGEPRIM_QUADS ? 4 : m_primType; }
    void UploadMatrix();
    bool BuildProgram(CProgram& program, bool mixed, bool colorAdd, std::string* error);
    void MarkMatricesStale();

    CTextureStore& m_textures;
    bool m_ready = false;  // between Init and Shutdown
    GLuint m_vao = 0, m_vbo = 0, m_ibo = 0, m_white = 0;
    GLuint m_samplerClamp = 0, m_samplerWrap = 0;
    // [mixes textures][colour add]; the mixing programs sample the way the first of them found to
    // work (m_mixedWay: 1 + its index; 0 before one was built).
    CProgram m_programs[2][2];
    bool m_perTriangle = false;  // a software renderer that shades one triangle at a time
    CProgramCache m_programCache;
    size_t m_mixedWay = 0;
    CProgram* m_using = nullptr;  // in glUseProgram
    GLuint m_sceneFbo = 0, m_sceneTex = 0;
    GLuint m_unitVbo = 0;
    int m_width = 0, m_height = 0;
    size_t m_ringVertex = 0;           // next free vertex of the streamed buffers
    bool m_windowDirect = false;       // the window's last picture is in its own framebuffer
    bool m_keepWindowPicture = false;  // read back once: the window keeps drawing off-screen
    bool m_windowDrawn = true;         // the window's last scene was drawn

    std::unique_ptr<hgeVertex[]> m_vertices;
    std::unique_ptr<uint8_t[]> m_units;  // texture unit of each queued vertex
    int m_count = 0;                     // vertices queued
    int m_primType = HGEPRIM_QUADS;
    int m_blend = BLEND_DEFAULT;
    HTEXTURE m_unitTex[kTextureUnits] = {};  // textures of the queued call by unit
    int m_unitCount = 0;
    uint8_t m_lastUnit = 0;   // of the latest texture looked up
    uint8_t m_batchUnit = 0;  // unit of a StartBatch buffer
    bool m_wrap = false;
    bool m_untexturedQueued = false;  // a queued vertex has no texture

    std::vector<CRenderPass> m_passes;
    std::vector<CTarget> m_targets;
    uint64_t m_batches = 0, m_primitives = 0;
};

}  // namespace ZQ::Platform
