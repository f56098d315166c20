#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/common/DecodedPictures.h"
#include "engine/backend/common/Letterbox.h"
#include "engine/backend/common/SoftwareCopy.h"
#include "engine/backend/common/SoftwareQuad.h"
#include "engine/core/DrawList.h"
#include "engine/core/Types.h"

namespace reef {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Draws the core's DrawList with an SDL_Renderer: one SDL_RenderGeometry call per batch, the
// design area letter-boxed into the output. The window backend and the headless backend share
// it, so a headless screenshot shows what a player sees. Owns the textures it loaded.
class SdlDrawListRenderer {
public:
    // A window makes its textures when the game loads them (the loading screen is there for
    // it); the headless backend shares decoded pictures and makes a texture only once a frame
    // that shows it is drawn, since most of its frames are never turned into pixels.
    enum class PictureLoading { AT_ONCE, SHARED_ON_FIRST_DRAW };

    // `renderer` is borrowed and must outlive this.
    explicit SdlDrawListRenderer(SDL_Renderer* renderer,
                                 PictureLoading loading = PictureLoading::AT_ONCE);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // PNG or WEBP through SDL2_image; 0 (and a log line) when the file cannot be read.
    TextureHandle loadTexture(const std::string& fullPath, int& pixelsWide, int& pixelsHigh);
    // Takes over a texture of this renderer whose pixels came from elsewhere (a browser that
    // decoded the picture itself); it is drawn smoothly, as loaded ones are.
    TextureHandle adoptTexture(SDL_Texture* texture, const std::string& source, int& pixelsWide,
                               int& pixelsHigh);
    void releaseTexture(TextureHandle texture);
    size_t getTextureCount() const { return textures.size(); }
    // Whether the renderer is SDL's software one.
    bool drawsInSoftware() const { return software; }

    // The surface a software renderer draws into. Upright pictures are then copied straight
    // into it (SoftwareCopy), far faster than SDL's blitters when faded, tinted or scaled.
    // Null leaves everything to SDL.
    void setCanvas(SDL_Surface* surface) { canvas = surface; }

    // Draws one frame into the renderer's target of `output` pixels; does not present. With a
    // region, only the pixels inside it are drawn again and the rest is left as it was.
    void draw(const DrawList& drawList, Size output, const SDL_Rect* region = nullptr);
    // The pixels drawn so far, opaque RGB; null on failure.
    SurfacePtr capture(Size output) const;
    // Writes capture() as a PNG; false (and a log line) on failure.
    bool savePng(const std::string& path, Size output) const;

private:
    struct ScaledPart {
        SDL_Rect source{};
        int uses = 0;
        DecodedPictures::Picture picture;
    };
    // A part is kept scaled once it has been drawn at that size this many times; at most this
    // many parts of one picture are kept (a swelling word is drawn at a new size every frame).
    static constexpr int USES_BEFORE_SCALING = 2;
    static constexpr size_t MOST_SCALED_PARTS = 256;

    struct LoadedTexture {
        SDL_Texture* texture;
        int wide;
        int high;
        // The decoded pixels. A software renderer keeps them to copy from and makes the
        // texture only once triangles need it; a GPU's texture replaces them.
        DecodedPictures::Picture picture;
        std::string source;
        bool opaque = false;  // every pixel fully covers what lies below
        // Parts of the picture kept scaled to the size they are drawn at in a window that is not
        // the design size, so that their rows are read straight through (the background, the
        // bubbles of the board, drawn at the same size frame after frame).
        std::shared_ptr<std::unordered_map<uint64_t, ScaledPart>> scaled{};
    };

    DecodedPictures::Picture decode(const std::string& fullPath) const;
    SDL_Texture* textureOf(LoadedTexture& loaded) const;
    // The texture, made if need be, set to blend as the batch does; null if it cannot be made.
    SDL_Texture* readyTexture(LoadedTexture& loaded, BlendMode blend) const;
    TextureHandle remember(const LoadedTexture& loaded, int& pixelsWide, int& pixelsHigh);
    void fillBlack(const SDL_Rect* area);
    bool hiddenByFirstPicture(const DrawList& drawList, const Letterbox& box);
    void drawBatch(const DrawBatch& batch, const Letterbox& box);
    void submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& triangles);
    // The software renderer's way: upright rectangles as copies, the rest as triangles.
    void drawSoftware(LoadedTexture* texture, BlendMode blend);
    // Triangles scratch[from, to) through the software rasteriser.
    void drawSoftwareTriangles(LoadedTexture* texture, BlendMode blend, size_t from, size_t to);
    void copyQuad(LoadedTexture* texture, const SoftwareQuad& quad, BlendMode blend);
    // Whether the six vertices from `six` lie wholly outside this frame's clip.
    bool outsideClip(const SDL_Vertex* six) const;
    // The picture in a layout SoftwareCopy reads quickly.
    const SDL_Surface& canvasReady(LoadedTexture& loaded) const;
    // For a part of a picture copied unflipped at another size, the part at that size and the
    // quad that copies it, once it has been drawn there before; otherwise the picture itself.
    const SDL_Surface& atDrawnSize(LoadedTexture& loaded, const SoftwareQuad& quad, BlendMode blend,
                                   SoftwareQuad& drawn) const;

    SDL_Renderer* renderer;
    PictureLoading loading;
    bool software = false;
    SDL_Surface* canvas = nullptr;
    SDL_Rect clip{};  // what this frame may draw, in output pixels
    SoftwareCopy copier;
    std::unordered_map<TextureHandle, LoadedTexture> textures;
    TextureHandle nextTexture = 1;
    // Reused between batches and frames.
    std::vector<SDL_Vertex> scratch;
    std::vector<SDL_Vertex> prepared;
    std::vector<SDL_Vertex> run;  // the triangles between two copies
};

}  // namespace reef
