#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/hge/Hge.h"
#include "platform/hge/TextureStore.h"

namespace ZQ::Platform {

// The OpenGL side of drawing. Quads, triangles and lines are queued in one vertex array and drawn
// with one call until the texture, blend mode, primitive type, clipping, transform or texture
// addressing changes. Every scene, the window's too, draws into a framebuffer object whose row 0
// is the top of the picture, so textures, targets and read-back all share one orientation; the
// window's picture is copied to the screen by EndScene.
class CRenderer {
public:
    explicit CRenderer(CTextureStore& textures) : m_textures(textures) {}
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // With the context current.
    bool Init(int width, int height, std::string* error);
    void Shutdown();
    bool Ready() const { return m_program != 0; }
    bool InScene() const { return !m_passes.empty(); }

    HTARGET CreateTarget(int width, int height, bool zbuffer);
    void FreeTarget(HTARGET target);
    HTEXTURE TargetTexture(HTARGET target);

    bool BeginScene(HTARGET target);
    // Returns true when the scene that ended was the window's (the caller then presents it).
    bool EndScene();
    // Copies the window's picture into the default framebuffer, letterboxed into (x, y, w, h) of a
    // drawable of drawableW × drawableH.
    void Present(int drawableW, int drawableH, int x, int y, int w, int h);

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
        bool clip = false;
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
        float affine[6] = {1, 0, 0, 0, 1, 0};  // x' = a0 x + a1 y + a2, y' = a3 x + a4 y + a5
    };

    CTarget* FindTarget(HTARGET target);
    bool EnsureTargetFbo(CTarget& target);
    void BindPass(const CRenderPass& pass);
    void SetBatchState(int primType, HTEXTURE tex, int blend);
    int VerticesPerPrim() const { return m_primType == HGEPRIM_QUADS ? 4 : m_primType; }
    void UploadMatrix();

    CTextureStore& m_textures;
    GLuint m_program = 0, m_vao = 0, m_vbo = 0, m_ibo = 0, m_white = 0;
    GLuint m_samplerClamp = 0, m_samplerWrap = 0;
    GLint m_uMatrix = -1, m_uColorAdd = -1;
    GLuint m_sceneFbo = 0, m_sceneTex = 0;
    int m_width = 0, m_height = 0;
    size_t m_ringOffset = 0;

    std::vector<hgeVertex> m_vertices;
    int m_count = 0;  // vertices queued
    int m_primType = HGEPRIM_QUADS;
    HTEXTURE m_tex = 0;
    int m_blend = BLEND_DEFAULT;
    bool m_wrap = false;
    bool m_matrixDirty = true;

    std::vector<CRenderPass> m_passes;
    std::vector<CTarget> m_targets;
    uint64_t m_batches = 0, m_primitives = 0;
};

}  // namespace ZQ::Platform
