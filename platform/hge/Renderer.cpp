/*
 * Batches 2D drawing into OpenGL 3.3 draw calls. Quads, triples, lines and points are copied into
 * CPU vertex arrays, each vertex tagged with one of up to eight texture units. `Flush` sends the
 * queue when the primitive type, blend, wrap, clipping or transform changes, when the queue is
 * full, or when a ninth texture is needed. `Flush` builds its program on first use, writes the
 * vertices into a ring buffer and issues one draw. Drawing happens only between `BeginScene` and
 * `EndScene`, which keep a stack of at most eight passes. The window is drawn either straight to
 * its framebuffer or into an offscreen picture that `Present` scales into the window. Render
 * targets are handles made of a slot index and a generation.
 */
#include "platform/hge/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "platform/Log.h"

namespace ZQ::Platform {

namespace {

// 8192 quads make 32768 vertices, so the largest index is 32767. `Flush` draws with a base vertex,
// so one index buffer starting at 0 serves every ring position.
constexpr int kMaxQuads = 8192;  // indices stay 16-bit
constexpr int kMaxVertices = kMaxQuads * 4;
// Two full queues. The driver may zero-fill a buffer whenever it gives it storage (Mesa's software
// renderer does, at the start and at each wrap), so a bigger ring only costs memory.
constexpr size_t kRingVertices = 2 * kMaxVertices;
// Every sampling way in the shaders returns white for a unit of 8 or more, so 255 never indexes
// `uTex`.
constexpr uint8_t kNoTexture = 0xFF;  // a vertex without texture: the shader's white
// Handle layout: the low 20 bits hold the slot index plus 1, and the high 12 bits hold the
// generation (1..4095). For example, slot 2 with generation 3 is `(3 << 20) | 3`, which is
// 0x300003. A handle of 0 stands for the window.
constexpr uint32_t kTargetIndexBits = 20;
constexpr uint32_t kTargetIndexMask = (1u << kTargetIndexBits) - 1;

// A draw of one texture (or none) takes a plain program; one that mixes textures, a program that
// picks the texture of each vertex. Each comes in two, for the two ways of colouring the texel, so
// no pixel pays for a choice that is the same for the whole draw.
// With MIXED defined, the vertex's texture unit is handed on to the fragment shader.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUV;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUV;
#ifdef MIXED
layout(location = 3) in uint aUnit;
flat out uint vUnit;
#endif
void main() {
    gl_Position = uMatrix * vec4(aPos, 1.0);
    vColor = aColor;
    vUV = aUV;
#ifdef MIXED
    vUnit = aUnit;
#endif
}
)";

// Samples the single texture; `BuildProgram` points `uTex` at unit 0.
const char* const kSingleFragmentHead = R"(
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTex;
out vec4 oColor;
vec4 Texel() { return texture(uTex, vUV); }
)";

// The texture of each vertex by its unit. Textures have one level, so the level is given and no derivatives
// are needed inside branches. A sampler array may only be indexed by a value that is the same for every
// invocation of a draw, and one draw here mixes textures. Where the shader can ask which unit the first
// active invocation wants, it samples one unit per pass and lets the invocations that wanted it leave, which
// is one pass wherever the invocations shaded together share a texture. Elsewhere every unit is sampled under
// a switch.
const char* const kFragmentHead = R"(
in vec4 vColor;
in vec2 vUV;
flat in uint vUnit;
uniform sampler2D uTex[8];
out vec4 oColor;
)";

// Used with `kSampleByIndex`; this extension allows a sampler array to be indexed by a
// non-constant value that is uniform across the draw.
const char* const kIndexExtension = R"(
#extension GL_ARB_gpu_shader5 : require
)";

// `readFirstInvocationARB` comes from the ballot extension; gpu_shader5 allows the sampler array
// index it yields.
const char* const kBallotExtensions = R"(
#extension GL_ARB_gpu_shader5 : require
#extension GL_ARB_shader_ballot : require
)";

// On each pass, the invocations whose unit matches the first active invocation's unit sample and
// leave; the rest loop again. Units above 7 have already returned white, so at most eight distinct
// units remain and eight passes always suffice.
const char* const kSampleByFirstInvocation = R"(
vec4 Texel() {
    if (vUnit >= 8u) return vec4(1.0);
    vec4 t = vec4(1.0);
    for (int pass = 0; pass < 8; ++pass) {  // at most one pass per unit, whatever the driver does
        uint unit = readFirstInvocationARB(vUnit);
        if (unit == vUnit) {
            t = textureLod(uTex[unit], vUV, 0.0);
            break;
        }
    }
    return t;
}
)";

// Mesa's software renderers shade the pixels of one triangle at a time, so there the unit is the
// same for every invocation shaded together and may index the array as it is.
const char* const kSampleByIndex = R"(
vec4 Texel() {
    vec4 t = textureLod(uTex[min(vUnit, 7u)], vUV, 0.0);  // in range even where the choice below drops it
    return vUnit < 8u ? t : vec4(1.0);
}
)";

// Each case indexes the array with a constant, so no extension is needed. The cost is a branch
// over all eight units.
const char* const kSampleBySwitch = R"(
vec4 Texel() {
    switch (vUnit) {
        case 0u: return textureLod(uTex[0], vUV, 0.0);
        case 1u: return textureLod(uTex[1], vUV, 0.0);
        case 2u: return textureLod(uTex[2], vUV, 0.0);
        case 3u: return textureLod(uTex[3], vUV, 0.0);
        case 4u: return textureLod(uTex[4], vUV, 0.0);
        case 5u: return textureLod(uTex[5], vUV, 0.0);
        case 6u: return textureLod(uTex[6], vUV, 0.0);
        case 7u: return textureLod(uTex[7], vUV, 0.0);
        default: return vec4(1.0);
    }
}
)";

// Colour multiply: texel × vertex colour; colour add: texel + vertex colour. Alpha multiplies in both.
const char* const kColorMultiply = R"(
void main() { oColor = Texel() * vColor; }
)";

// For example, texel rgb 0.5 plus vertex rgb 0.25 gives 0.75, while alpha 0.5 times 0.5 gives
// 0.25.
const char* const kColorAdd = R"(
void main() {
    vec4 t = Texel();
    oColor = vec4(t.rgb + vColor.rgb, t.a * vColor.a);
}
)";
// Ties `kTextureUnits` to the `uTex[8]` array, the eight switch cases and the eight-pass loop.
// Changing one means changing all of them.
static_assert(ZQ::Platform::CRenderer::kTextureUnits == 8, "the fragment shader samples 8 units");

// Joins the source pieces in order as one shader. On failure it writes up to 1023 bytes of the
// driver's log into `error`, deletes the shader and returns 0.
GLuint Compile(GLenum type, std::initializer_list<const char*> sources, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        *error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns a linked program from the disk cache when one matches the sources. Otherwise it
// compiles, links and stores the result. `error` is written only when 0 is returned.
GLuint Link(const CProgramCache& cache, std::initializer_list<const char*> vertex,
            std::initializer_list<const char*> fragment, std::string* error) {
    const uint64_t key = cache.Key(vertex, fragment);
    if (GLuint cached = cache.Load(key)) return cached;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    // The fragment shader is compiled only after the vertex shader succeeds, so `error` holds the
    // first failure.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The retrievable hint has to be set before linking for the driver to keep a binary that
    // `Store` can fetch.
    cache.PrepareForStore(program);
    glLinkProgram(program);
    // Deleting attached shaders only marks them; the program keeps its compiled code, and the
    // shaders go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        *error = "shader link failed";
        glDeleteProgram(program);
        return 0;
    }
    // Only a program that linked is stored, so a damaged cache entry is replaced by a working one.
    cache.Store(key, program);
    return program;
}

// Samplers override the texture's own filtering and wrap parameters. `Flush` binds the same
// sampler to every unit, so wrap mode is set per batch rather than per texture.
GLuint MakeSampler(GLint address) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, address);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, address);
    return sampler;
}

}  // namespace

// Needs the GL context current. Any GL error raised during set-up makes `Init` fail and release
// what it made. `m_ready` is set early so that `Shutdown` will do that release.
bool CRenderer::Init(int width, int height, const std::string& programCache, std::string* error) {
    m_width = width;
    m_height = height;
    m_programCache.Open(programCache);
    // Every program is built by the first draw that needs it: a start draws its first frame
    // without paying for the ones it does not use.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Mesa's llvmpipe and softpipe shade one triangle at a time, so `BuildProgram` tries plain
    // indexing first on them.
    m_perTriangle = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
    m_using = nullptr;
    m_ready = true;

    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    glGenBuffers(1, &m_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // The buffer gets storage with no data: 65536 vertices of 24 bytes, 1,572,864 bytes. `Flush`
    // fills it piece by piece.
    glBufferData(GL_ARRAY_BUFFER, kRingVertices * sizeof(hgeVertex), nullptr, GL_STREAM_DRAW);
    m_ringVertex = 0;
    glEnableVertexAttribArray(0);
    // `hgeVertex` holds x, y, z at byte 0, the ARGB colour at 12 and u, v at 16.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(hgeVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    // ARGB in a little-endian word is the byte order B, G, R, A.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(hgeVertex),
                          reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(hgeVertex), reinterpret_cast<void*>(16));
    // The texture units go beside the vertices, so the batch buffer keeps its 24-byte layout.
    glGenBuffers(1, &m_unitVbo);
    // One byte per vertex across the same number of vertices, so ring position n addresses vertex
    // n in both buffers with the same index.
    glBindBuffer(GL_ARRAY_BUFFER, m_unitVbo);
    glBufferData(GL_ARRAY_BUFFER, kRingVertices, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(3);
    // The integer pointer lets the shader read a true `uint`. The VAO records `m_unitVbo` as the
    // source here, so later `GL_ARRAY_BUFFER` rebinds don't change it.
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_BYTE, 1, nullptr);

    // Quad q uses vertices 4q..4q+3 as triangles (0,1,2) and (0,2,3). For example, q = 1 gives
    // 4,5,6,4,6,7. That is 49152 indices in all.
    std::vector<uint16_t> indices(static_cast<size_t>(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        const uint16_t b = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)};
        std::memcpy(&indices[static_cast<size_t>(q) * 6], quad, sizeof(quad));
    }
    glGenBuffers(1, &m_ibo);
    // The element buffer binding is saved in `m_vao`, which stays bound, so draws find it without
    // rebinding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);

    // With BGRA and 8_8_8_8_REV, the word 0xFFFFFFFF is opaque white. It is bound when a batch has
    // no texture or an upload fails, so the colour multiply leaves vertex colours unchanged.
    const uint32_t white = 0xFFFFFFFF;
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    // A single level and a maximum level of 0 make the texture complete under the samplers'
    // `GL_LINEAR` minification.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
    m_samplerClamp = MakeSampler(GL_CLAMP_TO_EDGE);
    m_samplerWrap = MakeSampler(GL_REPEAT);

    // Blending stays on; `Flush` picks the blend function for each batch. `BindPass` switches the
    // depth test per pass, and with `GL_LEQUAL` a fragment at an equal z still draws.
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Written before they are read; only the part a frame uses is ever touched.
    m_vertices.reset(new hgeVertex[kMaxVertices]);
    m_units.reset(new uint8_t[kMaxVertices]);
    m_count = 0;
    m_unitCount = 0;
    m_windowDirect = m_keepWindowPicture = false;
    MarkMatricesStale();
    // `glGetError` returns one error flag recorded by the calls above; `Shutdown` then deletes
    // whatever names were made.
    if (glGetError() != GL_NO_ERROR) {
        *error = "OpenGL set-up failed";
        Shutdown();
        return false;
    }
    return true;
}

// Clears the queue and the pass stack even when not ready. Target slots and their handles survive
// with FBO names reset to 0, so `EnsureTargetFbo` rebuilds them lazily after a new `Init`.
void CRenderer::Shutdown() {
    m_passes.clear();
    m_count = 0;
    m_unitCount = 0;
    if (!m_ready) return;
    for (CTarget& t : m_targets) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t.fbo = t.depth = 0;
    }
    if (m_sceneFbo) glDeleteFramebuffers(1, &m_sceneFbo);
    if (m_sceneTex) glDeleteTextures(1, &m_sceneTex);
    if (m_white) glDeleteTextures(1, &m_white);
    if (m_samplerClamp) glDeleteSamplers(1, &m_samplerClamp);
    if (m_samplerWrap) glDeleteSamplers(1, &m_samplerWrap);
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_unitVbo) glDeleteBuffers(1, &m_unitVbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    for (auto& byColor : m_programs)
        for (CProgram& program : byColor) {
            if (program.name) glDeleteProgram(program.name);
            program = CProgram{};
        }
    m_using = nullptr;
    m_ready = false;
    // Forgetting the sampling way makes the next context probe again. A different driver may
    // accept a different way.
    m_mixedWay = 0;
    m_vao = m_vbo = m_unitVbo = m_ibo = m_white = m_samplerClamp = m_samplerWrap = m_sceneFbo = m_sceneTex =
        0;
}

// Decodes a handle. For example, 0x300003 gives slot 3, which is `m_targets[2]`. The handle is
// valid only while that slot is in use with generation 3; a freed or reused slot rejects old
// handles.
CRenderer::CTarget* CRenderer::FindTarget(HTARGET target) {
    const uint32_t slot = target & kTargetIndexMask;
    if (slot == 0 || slot > m_targets.size()) return nullptr;
    CTarget& t = m_targets[slot - 1];
    if (!t.used || t.generation != (target >> kTargetIndexBits)) return nullptr;
    return &t;
}

// The render-target texture is made first, so a failure leaves no slot taken. The first free slot
// is reused, otherwise one is appended.
HTARGET CRenderer::CreateTarget(int width, int height, bool zbuffer) {
    HTEXTURE tex = m_textures.Create(width, height, true);
    if (!tex) return 0;
    size_t index = 0;
    while (index < m_targets.size() && m_targets[index].used)
        ++index;
    if (index == m_targets.size()) m_targets.emplace_back();
    CTarget& t = m_targets[index];
    // The generation counts from 1 to 4095 and wraps to 1, skipping 0. The handle is never 0
    // because the slot part is at least 1.
    const uint32_t generation = ((t.generation + 1) & 0xFFF) ? ((t.generation + 1) & 0xFFF) : 1;
    // Resetting drops any stale FBO or depth names left in the slot.
    t = CTarget{};
    t.used = true;
    t.generation = generation;
    t.width = width;
    t.height = height;
    t.zbuffer = zbuffer;
    t.tex = tex;
    return (generation << kTargetIndexBits) | static_cast<uint32_t>(index + 1);
}

// Queued vertices may sample this texture or draw into it, so they are drawn first. The generation
// is kept so old handles stay invalid and the next `CreateTarget` on the slot moves past it.
void CRenderer::FreeTarget(HTARGET target) {
    CTarget* t = FindTarget(target);
    if (!t) return;
    Flush();
    if (m_ready) {
        if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
        if (t->depth) glDeleteRenderbuffers(1, &t->depth);
    }
    m_textures.Free(t->tex);
    const uint32_t generation = t->generation;
    *t = CTarget{};
    t->generation = generation;
}

HTEXTURE CRenderer::TargetTexture(HTARGET target) {
    CTarget* t = FindTarget(target);
    return t ? t->tex : 0;
}

// Builds the target's framebuffer on first use. A texture with no GPU copy and no CPU pixels
// starts transparent black; otherwise the uploaded content is kept. An incomplete framebuffer is
// deleted so a later call can try again.
bool CRenderer::EnsureTargetFbo(CTarget& t) {
    if (t.fbo) return true;
    if (!m_ready) return false;
    CTextureRecord* rec = m_textures.Find(t.tex);
    const bool blank = rec && rec->glName == 0 && rec->pixels.empty();
    GLuint name = m_textures.Upload(t.tex);
    if (!name) return false;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    if (t.zbuffer) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Without the scissor the clear covers the whole target; `BindPass` re-enables it for a
        // clipped pass.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        // Depth clears only write while the depth mask is on.
        glDepthMask(GL_TRUE);
        glClear((blank ? GL_COLOR_BUFFER_BIT : 0) | (t.zbuffer ? GL_DEPTH_BUFFER_BIT : 0));
    }
    // Binding the new framebuffer disturbed the current pass, so its framebuffer, viewport and
    // scissor are restored.
    if (InScene())
        BindPass(m_passes.back());
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t.fbo = t.depth = 0;
        return false;
    }
    return true;
}

// Applies a pass's framebuffer, viewport, scissor and depth test. GL scissor rows count from the
// bottom, so a flipped pass mirrors y: with height 600, clipY 100 and clipH 50, the scissor starts
// at row 450.
void CRenderer::BindPass(const CRenderPass& pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, pass.fbo);
    glViewport(0, 0, pass.width, pass.height);
    if (pass.clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.clipX, pass.flipped ? pass.height - pass.clipY - pass.clipH : pass.clipY, pass.clipW,
                  pass.clipH);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    if (pass.depth)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Each pass has its own size and affine, so every program's matrix must be rebuilt before its
    // next draw.
    MarkMatricesStale();
}

// Pushes a pass, up to eight nested, after flushing what the outer pass queued. The window pass
// draws straight into the window when the caller says it fits and no read-back forced a kept
// picture; otherwise it draws into the offscreen picture. A pass with `drawn` false discards its
// draws and clears.
bool CRenderer::BeginScene(HTARGET target, bool fitsWindow, bool drawn) {
    if (!m_ready || m_passes.size() >= 8) return false;
    Flush();
    CRenderPass pass;
    pass.target = target;
    if (target == 0) {
        m_windowDirect = fitsWindow && !m_keepWindowPicture;
        if (!m_windowDirect && !EnsureSceneFbo()) return false;
        pass.fbo = m_windowDirect ? 0 : m_sceneFbo;
        pass.flipped = m_windowDirect;
        pass.width = m_width;
        pass.height = m_height;
        pass.drawn = m_windowDrawn = drawn;
    } else {
        CTarget* t = FindTarget(target);
        if (!t || !EnsureTargetFbo(*t)) return false;
        m_textures.Upload(t->tex);  // pending memory writes land before the drawing
        if (CTextureRecord* rec = m_textures.Find(t->tex)) rec->gpuNewer = true;
        pass.fbo = t->fbo;
        pass.width = t->width;
        pass.height = t->height;
        pass.depth = t->zbuffer;
    }
    m_passes.push_back(pass);
    BindPass(pass);
    return true;
}

// Returns true only when the pass that ended was the window's, so the caller knows a picture is
// ready to present.
bool CRenderer::EndScene() {
    if (!InScene()) return false;
    Flush();
    const CRenderPass pass = m_passes.back();
    m_passes.pop_back();
    if (InScene())
        BindPass(m_passes.back());
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pass.target == 0;
}

// Does nothing when the window was drawn directly. Otherwise it clears the whole drawable to
// black, which leaves bars around the picture, then copies the picture into the top-down rectangle
// x, y, w, h.
void CRenderer::Present(int drawableW, int drawableH, int x, int y, int w, int h) {
    if (!m_ready || m_windowDirect || !m_sceneFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableW, drawableH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Row 0 of the picture is its top; the window's row 0 is its bottom.
    const GLenum filter = (w == m_width && h == m_height) ? GL_NEAREST : GL_LINEAR;
    // The destination rows run from `drawableH - y` down to `drawableH - y - h`, which flips the
    // picture. For example, with drawableH 1080, y 60 and h 960, they run from 1020 down to 60.
    glBlitFramebuffer(0, 0, m_width, m_height, x, drawableH - y, x + w, drawableH - y - h,
                      GL_COLOR_BUFFER_BIT, filter);
    if (InScene())
        BindPass(m_passes.back());
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Combines the pass's 2×3 affine with pixel-to-clip scaling into a column-major matrix. For
// example, at width 800, x = 0 maps to -1 and x = 800 maps to +1. Only the program in use loses
// its stale flag.
void CRenderer::UploadMatrix() {
    const CRenderPass& s = m_passes.back();
    const float* a = s.affine;
    const float sx = 2.0f / static_cast<float>(s.width);
    // Logical y grows downwards and lands on framebuffer row y, or on row height - 1 - y of the
    // window's own framebuffer; z 0..1 becomes -1..1.
    const float sy = (s.flipped ? -2.0f : 2.0f) / static_cast<float>(s.height), ty = s.flipped ? 1.0f : -1.0f;
    const float m[16] = {a[0] * sx, a[3] * sy, 0, 0, a[1] * sx,     a[4] * sy,      0,  0,
                         0,         0,         2, 0, a[2] * sx - 1, a[5] * sy + ty, -1, 1};
    glUniformMatrix4fv(m_using->uMatrix, 1, GL_FALSE, m);
    m_using->matrixStale = false;
}

// The unit count and untextured flag reset before any early return, so the next batch starts with
// free units. Vertices are dropped outside a scene, before `Init`, or in a pass that is not drawn.
void CRenderer::Flush() {
    const int units = m_unitCount;
    const bool untextured = m_untexturedQueued;
    m_unitCount = 0;
    m_untexturedQueued = false;
    if (m_count == 0) return;
    if (!InScene() || !m_ready || !m_passes.back().drawn) {
        m_count = 0;
        return;
    }
    const int vertices = m_count;
    m_count = 0;
    // One texture for every vertex (or none at all): a plain program, whose unit 0 it is.
    const bool mixed = !(units == 0 || (units == 1 && !untextured));
    const bool colorAdd = (m_blend & BLEND_COLORADD) != 0;
    CProgram* program = &m_programs[mixed][colorAdd ? 1 : 0];
    // `failed` stops a program that did not build from being rebuilt and logged on every flush;
    // batches needing it are dropped.
    if (!program->name && !program->failed) {
        std::string error;
        if (!BuildProgram(*program, mixed, colorAdd, &error))
            Log("Can't draw %s with colour %s: %s", mixed ? "mixed textures" : "one texture",
                colorAdd ? "add" : "multiply", error.c_str());
    }
    if (!program->name) return;
    if (program != m_using) {
        glUseProgram(program->name);
        m_using = program;
    }
    if (m_using->matrixStale) UploadMatrix();
    const GLuint sampler = m_wrap ? m_samplerWrap : m_samplerClamp;
    for (int unit = 0; unit < units; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        // A texture that cannot be uploaded samples as white instead.
        if (!m_textures.Upload(m_unitTex[unit])) glBindTexture(GL_TEXTURE_2D, m_white);
        glBindSampler(unit, sampler);
    }
    if (units == 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_white);
        glBindSampler(0, sampler);
    }
    glActiveTexture(GL_TEXTURE0);
    // Source colours are always weighted by alpha. Without alpha blend, the destination is added
    // at full weight.
    glBlendFunc(GL_SRC_ALPHA, (m_blend & BLEND_ALPHABLEND) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    // Depth is written only in a pass with a depth buffer and when the batch's blend asks for
    // `BLEND_ZWRITE`.
    glDepthMask((m_passes.back().depth && (m_blend & BLEND_ZWRITE)) ? GL_TRUE : GL_FALSE);

    // Normally the batch goes after earlier ones, unsynchronized, because the range it writes is
    // unused. Otherwise the ring restarts at 0 and the whole buffer is invalidated, so the driver
    // can hand out fresh storage instead of waiting. For example, at 60000 a batch of 8000 would
    // end at 68000, past 65536, so it wraps. A batch is at most 32768 vertices, so it always fits
    // after a wrap.
    GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    if (m_ringVertex + static_cast<size_t>(vertices) > kRingVertices) {
        m_ringVertex = 0;
        access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
    }
    const size_t bytes = static_cast<size_t>(vertices) * sizeof(hgeVertex);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    void* dst = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(m_ringVertex * sizeof(hgeVertex)),
                                 static_cast<GLsizeiptr>(bytes), access);
    // On a failed map the batch is lost and the ring position is not advanced.
    if (!dst) return;
    std::memcpy(dst, m_vertices.get(), bytes);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    // Only the mixed program reads per-vertex units, so plain batches skip writing them.
    if (mixed) {
        glBindBuffer(GL_ARRAY_BUFFER, m_unitVbo);
        dst = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(m_ringVertex), vertices, access);
        if (!dst) return;
        std::memcpy(dst, m_units.get(), static_cast<size_t>(vertices));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    const GLint base = static_cast<GLint>(m_ringVertex);
    m_ringVertex += static_cast<size_t>(vertices);

    int primitives = 0;
    // Every full primitive is drawn; a trailing partial one from `FinishBatch` is impossible
    // because counts are whole primitives.
    if (m_primType == HGEPRIM_QUADS) {
        primitives = vertices / 4;
        glDrawElementsBaseVertex(GL_TRIANGLES, primitives * 6, GL_UNSIGNED_SHORT, nullptr, base);
    } else if (m_primType == HGEPRIM_TRIPLES) {
        primitives = vertices / 3;
        glDrawArrays(GL_TRIANGLES, base, primitives * 3);
    } else {
        primitives = vertices / 2;
        glDrawArrays(GL_LINES, base, primitives * 2);
    }
    ++m_batches;
    m_primitives += static_cast<uint64_t>(primitives);
}

// Draws the queue now if any queued vertex uses `tex`, so a change to or freeing of that texture
// happens after it was drawn with the old content.
void CRenderer::FlushIfUsing(HTEXTURE tex) {
    if (!m_count) return;
    for (int unit = 0; unit < m_unitCount; ++unit)
        if (m_unitTex[unit] == tex) {
            Flush();
            return;
        }
}

// One batch shares one primitive type and blend mode, so a change draws what was queued first.
void CRenderer::SetBatchState(int primType, int blend) {
    if (primType == m_primType && blend == m_blend) return;
    Flush();
    m_primType = primType;
    m_blend = blend;
}

// Gives each texture a unit within the batch; 0 means untextured. When all eight units are taken,
// `Flush` empties them and the new texture gets unit 0. The `m_lastUnit` check also covers that
// reset.
uint8_t CRenderer::UnitFor(HTEXTURE tex) {
    if (!tex) {
        m_untexturedQueued = true;
        return kNoTexture;
    }
    if (m_lastUnit < m_unitCount && m_unitTex[m_lastUnit] == tex) return m_lastUnit;
    for (int unit = 0; unit < m_unitCount; ++unit)
        if (m_unitTex[unit] == tex) return m_lastUnit = static_cast<uint8_t>(unit);
    if (m_unitCount == kTextureUnits) Flush();
    m_unitTex[m_unitCount] = tex;
    return m_lastUnit = static_cast<uint8_t>(m_unitCount++);
}

// Queued geometry is drawn before the clear, so it lands underneath whatever follows rather than
// being lost. The colour channels of ARGB become 0..1.
void CRenderer::Clear(uint32_t color) {
    if (!InScene()) return;
    Flush();
    const CRenderPass& s = m_passes.back();
    if (!s.drawn) return;
    // The clear covers the whole framebuffer whatever the clipping; the scissor is turned back on
    // below for a clipped pass.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(static_cast<float>(GETR(color)) / 255.0f, static_cast<float>(GETG(color)) / 255.0f,
                 static_cast<float>(GETB(color)) / 255.0f, static_cast<float>(GETA(color)) / 255.0f);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (s.depth) {
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
    if (s.clip) glEnable(GL_SCISSOR_TEST);
}

// State first, then space, then unit: each step may flush, and the vertices are written only after
// all three, so none land in a batch that was already sent.
void CRenderer::RenderQuad(const hgeQuad& quad) {
    if (!InScene()) return;
    SetBatchState(HGEPRIM_QUADS, quad.blend);
    if (m_count + 4 > kMaxVertices) Flush();
    const uint8_t unit = UnitFor(quad.tex);
    const size_t at = static_cast<size_t>(m_count);
    std::memcpy(&m_vertices[at], quad.v, sizeof(quad.v));
    std::memset(&m_units[at], unit, 4);
    m_count += 4;
}

void CRenderer::RenderTriple(const hgeTriple& triple) {
    if (!InScene()) return;
    SetBatchState(HGEPRIM_TRIPLES, triple.blend);
    if (m_count + 3 > kMaxVertices) Flush();
    const uint8_t unit = UnitFor(triple.tex);
    const size_t at = static_cast<size_t>(m_count);
    std::memcpy(&m_vertices[at], triple.v, sizeof(triple.v));
    std::memset(&m_units[at], unit, 3);
    m_count += 3;
}

void CRenderer::RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z) {
    if (!InScene()) return;
    // A zero-length line adds no vertices; it only draws the queue.
    if (x1 == x2 && y1 == y2) {
        // Callers draw a zero-length line just to push queued quads out under the current state.
        Flush();
        return;
    }
    // Lines take no texture unit, so a batch of lines alone has no units and draws with the plain
    // program over the white texture.
    SetBatchState(HGEPRIM_LINES, BLEND_DEFAULT);
    if (m_count + 2 > kMaxVertices) Flush();
    m_units[static_cast<size_t>(m_count)] = m_units[static_cast<size_t>(m_count) + 1] = kNoTexture;
    // Through pixel centres, so a line on whole coordinates covers that row or column.
    m_vertices[static_cast<size_t>(m_count)] = hgeVertex{x1 + 0.5f, y1 + 0.5f, z, color, 0, 0};
    m_vertices[static_cast<size_t>(m_count) + 1] = hgeVertex{x2 + 0.5f, y2 + 0.5f, z, color, 0, 0};
    m_count += 2;
}

// Each point becomes a square of side `size` centred on it, with UVs 0..1 across. For example,
// size 4 at (10,10) covers 8..12 on both axes.
void CRenderer::RenderPoints(const hgePointVertex* points, int count, HTEXTURE tex, int blend) {
    if (!InScene() || !points || count <= 0) return;
    SetBatchState(HGEPRIM_QUADS, blend);
    for (int i = 0; i < count; ++i) {
        if (m_count + 4 > kMaxVertices) Flush();
        // The unit is fetched after the space check, so a flush there cannot separate a point's
        // unit from its vertices.
        std::memset(&m_units[static_cast<size_t>(m_count)], UnitFor(tex), 4);
        const hgePointVertex& p = points[i];
        const float h = p.size * 0.5f;
        hgeVertex* v = &m_vertices[static_cast<size_t>(m_count)];
        v[0] = hgeVertex{p.x - h, p.y - h, p.z, p.col, 0, 0};
        v[1] = hgeVertex{p.x + h, p.y - h, p.z, p.col, 1, 0};
        v[2] = hgeVertex{p.x + h, p.y + h, p.z, p.col, 1, 1};
        v[3] = hgeVertex{p.x - h, p.y + h, p.z, p.col, 0, 1};
        m_count += 4;
    }
}

// Hands the caller the vertex array from index 0, emptied by the flush. The caller may write up to
// `maxPrim` primitives: 8192 quads, 10922 triples or 16384 lines. The caller must then call
// `FinishBatch`. Returns null for an unknown type or outside a scene.
hgeVertex* CRenderer::StartBatch(int primType, HTEXTURE tex, int blend, int* maxPrim) {
    if (maxPrim) *maxPrim = 0;
    if (!InScene() || (primType != HGEPRIM_LINES && primType != HGEPRIM_TRIPLES && primType != HGEPRIM_QUADS))
        return nullptr;
    Flush();
    SetBatchState(primType, blend);
    m_batchUnit = UnitFor(tex);
    if (maxPrim) *maxPrim = kMaxVertices / VerticesPerPrim();
    return m_vertices.get();
}

// Takes the caller's primitive count, clamped to 0..max. For example, 5 triples become 15 queued
// vertices, all with the batch's unit. They are drawn at the next flush.
void CRenderer::FinishBatch(int primitives) {
    if (!InScene()) return;
    const int maxPrim = kMaxVertices / VerticesPerPrim();
    m_count = std::clamp(primitives, 0, maxPrim) * VerticesPerPrim();
    std::memset(m_units.get(), m_batchUnit, static_cast<size_t>(m_count));
}

// All zeros turn clipping off. Otherwise the rectangle is cut to the pass: x = -10, w = 50 at
// width 800 gives clipX 0 and clipW 40. Sums are taken in 64 bits so large sizes cannot overflow.
// The clip is stored in the pass so `BindPass` restores it after nested passes.
void CRenderer::SetClipping(int x, int y, int w, int h) {
    if (!InScene()) return;
    Flush();
    CRenderPass& s = m_passes.back();
    if (x == 0 && y == 0 && w == 0 && h == 0) {
        s.clip = false;
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const int64_t x0 = std::clamp<int64_t>(x, 0, s.width), y0 = std::clamp<int64_t>(y, 0, s.height);
    const int64_t x1 = std::clamp<int64_t>(int64_t(x) + w, x0, s.width);
    const int64_t y1 = std::clamp<int64_t>(int64_t(y) + h, y0, s.height);
    s.clip = true;
    s.clipX = static_cast<int>(x0);
    s.clipY = static_cast<int>(y0);
    s.clipW = static_cast<int>(x1 - x0);
    s.clipH = static_cast<int>(y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.clipX, s.flipped ? s.height - s.clipY - s.clipH : s.clipY, s.clipW, s.clipH);
}

// Both scales zero mean identity. Otherwise a point p maps to R·S·(p - (x, y)) + (x + dx, y + dy).
// For example, with no rotation, both scales 2 and centre (100, 100), x 110 maps to 120. Only the
// current pass is affected.
void CRenderer::SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) {
    if (!InScene()) return;
    Flush();
    float* a = m_passes.back().affine;
    if (hscale == 0.0f && vscale == 0.0f) {
        const float identity[6] = {1, 0, 0, 0, 1, 0};
        std::memcpy(a, identity, sizeof(identity));
    } else {
        const float c = std::cos(rot), s = std::sin(rot);
        a[0] = c * hscale;
        a[1] = -s * vscale;
        a[3] = s * hscale;
        a[4] = c * vscale;
        a[2] = x + dx - (a[0] * x + a[1] * y);
        a[5] = y + dy - (a[3] * x + a[4] * y);
    }
    MarkMatricesStale();
}

// The wrap mode picks the sampler for the whole batch, so a change draws the queue first.
void CRenderer::SetWrap(bool wrap) {
    if (wrap == m_wrap) return;
    Flush();
    m_wrap = wrap;
}

// Reads into 0xAARRGGBB words, row 0 first, which is the picture's top row for targets and the
// offscreen window picture. The rectangle must lie inside the picture. Only a read of the pass
// being drawn needs the queue drawn first.
bool CRenderer::ReadPixels(HTARGET target, int x, int y, int w, int h, uint32_t* argb) {
    if (!m_ready || !argb || w <= 0 || h <= 0 || x < 0 || y < 0) return false;
    if (target == 0 && m_windowDirect) return ReadWindow(x, y, w, h, argb);
    if (target == 0 && !EnsureSceneFbo()) return false;
    GLuint fbo = m_sceneFbo;
    int width = m_width, height = m_height;
    if (target) {
        CTarget* t = FindTarget(target);
        if (!t || !EnsureTargetFbo(*t)) return false;
        fbo = t->fbo;
        width = t->width;
        height = t->height;
    }
    if (int64_t(x) + w > width || int64_t(y) + h > height) return false;
    if (InScene() && m_passes.back().fbo == fbo) Flush();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, InScene() ? m_passes.back().fbo : 0);
    return true;
}

// The window framebuffer counts rows from the bottom. With height 600, y 0 and h 100, rows
// 500..599 are read and then reordered so the top comes first. `m_keepWindowPicture` makes later
// window passes draw offscreen.
bool CRenderer::ReadWindow(int x, int y, int w, int h, uint32_t* argb) {
    if (int64_t(x) + w > m_width || int64_t(y) + h > m_height) return false;
    // A picture drawn straight to the window is read from its back buffer: before the swap it is
    // sure to be there, after it only on drivers that keep the buffer (Mesa's software renderer
    // does). From now on the window draws through our own framebuffer, which always keeps it.
    m_keepWindowPicture = true;
    if (InScene() && m_passes.back().fbo == 0) Flush();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, m_height - y - h, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
    // Rows top down, as from every other picture.
    std::vector<uint32_t> row(static_cast<size_t>(w));
    // Swaps rows from both ends toward the middle. With h = 5, rows 0↔4 and 1↔3 are swapped and
    // row 2 stays.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        uint32_t* a = argb + static_cast<size_t>(top) * w;
        uint32_t* b = argb + static_cast<size_t>(bottom) * w;
        std::memcpy(row.data(), a, row.size() * sizeof(uint32_t));
        std::memcpy(a, b, row.size() * sizeof(uint32_t));
        std::memcpy(b, row.data(), row.size() * sizeof(uint32_t));
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, InScene() ? m_passes.back().fbo : 0);
    return true;
}

// Makes the window-sized offscreen picture on first need, starting opaque black. If the
// framebuffer is incomplete it is deleted and callers fail, so `BeginScene` refuses the window
// pass.
bool CRenderer::EnsureSceneFbo() {
    if (m_sceneFbo) return true;
    glGenTextures(1, &m_sceneTex);
    glBindTexture(GL_TEXTURE_2D, m_sceneTex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 nullptr);
    glGenFramebuffers(1, &m_sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_sceneTex, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        Log("The window's framebuffer object is incomplete");
        glDeleteFramebuffers(1, &m_sceneFbo);
        glDeleteTextures(1, &m_sceneTex);
        m_sceneFbo = m_sceneTex = 0;
    }
    if (InScene())
        BindPass(m_passes.back());
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// Builds one of the four programs. It selects the current program to set its sampler uniforms,
// then selects `m_using` again so `Flush`'s record of the bound program stays true.
bool CRenderer::BuildProgram(CProgram& program, bool mixed, bool colorAdd, std::string* error) {
    const char* const color = colorAdd ? kColorAdd : kColorMultiply;
    if (mixed) {
        // The first of the ways to pick a texture per vertex that compiles here stays for every
        // mixing program; the switch is the last resort, so the errors of the others do not count.
        const char* const ways[][2] = {{kIndexExtension, kSampleByIndex},
                                       {kBallotExtensions, kSampleByFirstInvocation},
                                       {"", kSampleBySwitch}};
        // The chosen way is shared by all mixing programs. Once a way works, later programs try
        // only that one. Otherwise per-triangle renderers start at indexing and others at the
        // ballot, and both continue down to the switch. For example, if the ballot links on a GPU,
        // `m_mixedWay` becomes 2 and the colour-add program tries only the ballot.
        size_t way = m_mixedWay ? m_mixedWay - 1 : (m_perTriangle ? 0 : 1);
        const size_t last = m_mixedWay ? way : std::size(ways) - 1;
        std::string ignored;
        for (; way <= last && !program.name; ++way) {
            program.name = Link(m_programCache, {"#version 330 core\n#define MIXED\n", kVertexShader},
                                {"#version 330 core\n", ways[way][0], kFragmentHead, ways[way][1], color},
                                way < last ? &ignored : error);
            if (program.name) m_mixedWay = way + 1;
        }
    } else {
        program.name = Link(m_programCache, {"#version 330 core\n", kVertexShader},
                            {"#version 330 core\n", kSingleFragmentHead, color}, error);
    }
    program.failed = program.name == 0;
    if (!program.name) return false;
    glUseProgram(program.name);
    program.uMatrix = glGetUniformLocation(program.name, "uMatrix");
    program.matrixStale = true;
    // Sampler `uTex[i]` reads unit i, matching the `GL_TEXTURE0 + unit` bindings in `Flush`. The
    // plain program's `uTex` reads unit 0.
    for (int unit = 0; unit < (mixed ? kTextureUnits : 1); ++unit) {
        const std::string name = mixed ? "uTex[" + std::to_string(unit) + "]" : "uTex";
        glUniform1i(glGetUniformLocation(program.name, name.c_str()), unit);
    }
    if (m_using) glUseProgram(m_using->name);
    return true;
}

// The matrix is a per-program uniform, so every program, not only the one in use, must rebuild it
// before drawing again.
void CRenderer::MarkMatricesStale() {
    for (auto& byColor : m_programs)
        for (CProgram& program : byColor)
            program.matrixStale = true;
}

// The last figure counts primitives queued but not yet drawn.
hgeGfxStats CRenderer::Stats() const {
    return hgeGfxStats{m_batches, m_primitives, m_count / VerticesPerPrim()};
}

}  // namespace ZQ::Platform
