/*
 * Gives Texture objects their GL textures and measures each picture's alpha and colour while its
 * pixels are at hand. The first prepare creates the GL object and uploads; later ones only renew
 * the filtering of a dirty texture. upload fills the records that uniformColor, visibleRect and
 * opaqueRect answer from, then releases the pixels. Render targets come with a GL name made
 * elsewhere, so prepare neither uploads nor measures them. The records are keyed by texture
 * address, so release and forgetAll must clear each of them.
 */
#include "Drawing/GLTextures.h"

#include "Render/Image.h"
#include "Render/TextRasterizer.h"
#include "Render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::string baseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Dark ink on light colours, light ink on dark ones.
uint8_t inkFor(const uint8_t* pixel) {
    // The weights add up to 1000, so the result stays within 0 to 255. Pure green gives 149 and
    // takes dark ink, pure red gives 76 and takes light ink.
    int luminance = (pixel[0] * 299 + pixel[1] * 587 + pixel[2] * 114) / 1000;
    return luminance > 128 ? 30 : 235;
}

// Writes the label centred, only over painted pixels, keeping their alpha so stencils are unchanged.
void writeLabel(std::vector<uint8_t>& pixels, int width, int height, const Image& label) {
    // Negative when the label is wider than the picture, and the loops then start inside the
    // label: 20 on 10 gives -5, so columns 5 to 14 are written.
    int left = (width - label.getWidth()) / 2;
    int top = (height - label.getHeight()) / 2;
    for (int y = std::max(0, -top); y < label.getHeight() && top + y < height; ++y) {
        for (int x = std::max(0, -left); x < label.getWidth() && left + x < width; ++x) {
            uint8_t* target = &pixels[(static_cast<std::size_t>(top + y) * width + (left + x)) * 4];
            int coverage = label.getPixel(x, y).a;
            if (coverage == 0 || target[3] == 0)
                continue;
            // Chosen before the channels change, since it depends on the colour underneath.
            uint8_t ink = inkFor(target);
            // Mixes by coverage: ink 30 at coverage 128 over 200 gives (3840 + 25400) / 255 = 114.
            for (int channel = 0; channel < 3; ++channel)
                target[channel] =
                    static_cast<uint8_t>((ink * coverage + target[channel] * (255 - coverage)) / 255);
        }
    }
}
// The smallest rectangle around the pixels whose alpha is not 0, in rows counted from the start of
// the data. Columns 2 to 5 give x 2 and width 4, as both ends count.
Rect visiblePixels(const std::vector<uint8_t>& pixels, int width, int height) {
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 0)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // No pixel moved maxX from its start, so the picture is fully transparent and the rectangle is
    // empty.
    if (maxX < 0)
        return {};
    return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1));
}

// The largest all-opaque rectangle, row by row over the heights of opaque runs above each column.
std::optional<Rect> opaquePixels(const std::vector<uint8_t>& pixels, int width, int height) {
    // The extra last column stays 0, which forces the columns still waiting to be closed at the
    // end of each row.
    std::vector<int> run(static_cast<std::size_t>(width) + 1, 0);
    // Column indices whose runs grow strictly from bottom to top: rectangles that may still widen
    // to the right.
    std::vector<int> rising;
    long best = 0;
    Rect found;
    for (int y = 0; y < height; ++y) {
        // Opaque pixels in a row ending at this one, counted upwards; a single pixel below 255
        // starts the count again.
        for (int x = 0; x < width; ++x)
            run[x] = pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 255 ? run[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            // A run at least as tall as the one at x cannot continue at its height, so its
            // rectangle ends at x - 1 and begins after the next lower column. With runs 2, 3, 1,
            // reaching x = 2 closes column 1 (3 tall, 1 wide) and then column 0 (2 tall, 2 wide),
            // whose area 4 wins.
            while (!rising.empty() && run[rising.back()] >= run[x]) {
                const int tall = run[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                // Strictly greater: of equal areas the first found stays, and runs of height 0 are
                // never recorded.
                if (static_cast<long>(tall) * (x - left) > best) {
                    best = static_cast<long>(tall) * (x - left);
                    found = Rect(static_cast<float>(left), static_cast<float>(y - tall + 1),
                                 static_cast<float>(x - left), static_cast<float>(tall));
                }
            }
            rising.push_back(x);
        }
    }
    if (best == 0)
        return std::nullopt;
    return found;
}
} // namespace

GLTextures::GLTextures(TextRasterizer& labels) : _labels(labels) {
    Texture::setGLReleaseHook([this](Texture* texture) { release(texture); });
}

GLTextures::~GLTextures() {
    // The hook holds this object's address, so it must not outlive the object.
    Texture::setGLReleaseHook({});
}

void GLTextures::release(Texture* texture) {
    GLuint name = texture->getGLName();
    glDeleteTextures(1, &name);
    texture->setGLName(0);
    _live.erase(texture);
    _renderTargets.erase(texture);
    _opaque.erase(texture);
    _uniform.erase(texture);
    _visible.erase(texture);
    _opaqueInside.erase(texture);
}

void GLTextures::forgetAll() {
    // The names died with the context, so nothing is deleted through GL. A name of 0 makes prepare
    // create the object anew.
    for (Texture* texture : _live) {
        texture->setGLName(0);
        texture->setDirty(true);
    }
    _live.clear();
    _renderTargets.clear();
    _opaque.clear();
    _uniform.clear();
    _visible.clear();
    _opaqueInside.clear();
    // Makes white build its pixel again at the next call.
    _white = 0;
}

unsigned int GLTextures::white() {
    if (_white)
        return _white;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    // GL's default minifying filter wants mipmaps; with only level 0 the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return _white;
}

void GLTextures::adoptRenderTarget(Texture* texture, unsigned int glName) {
    texture->setGLName(glName);
    // Dirty with a name already set: the next prepare sets filtering and clamping but uploads
    // nothing.
    texture->setDirty(true);
    _live.insert(texture);
    _renderTargets.insert(texture);
}

void GLTextures::upload(Texture* texture) {
    const Image* image = texture->getImage();
    const int width = image->getWidth(), height = image->getHeight();
    // A copy, so the label goes into what is uploaded and not into the image.
    std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLength());
    if (_showPictureNames && texture->getSource() == Texture::Source::Placeholder) {
        // The height's fifth is held between 8 and 18: a picture 50 high gives 10, one 200 high
        // gives 18.
        RefPtr<Image> label(
            _labels.render(baseName(texture->getFileName()), "", std::clamp(height / 5, 8, 18), width));
        if (label)
            writeLabel(pixels, width, height, *label);
    }
    // Measured after the label is written, so that the records describe the pixels GL receives.
    bool opaque = true;
    for (std::size_t i = 3; i < pixels.size() && opaque; i += 4)
        opaque = pixels[i] == 255;
    if (opaque)
        _opaque.insert(texture);
    else
        _opaque.erase(texture);
    // At least one whole pixel is needed, as its four bytes become the recorded colour.
    bool uniform = pixels.size() >= 4;
    // Compares each byte with the same channel of the first pixel, for example byte 6 with byte 2.
    for (std::size_t i = 4; i < pixels.size() && uniform; ++i)
        uniform = pixels[i] == pixels[i % 4];
    if (uniform)
        _uniform[texture] = Color4B(pixels[0], pixels[1], pixels[2], pixels[3]);
    else
        _uniform.erase(texture);
    // Stored even when empty: an empty rectangle means fully transparent, while no entry means not
    // measured, as for a render target.
    _visible[texture] = visiblePixels(pixels, width, height);
    if (const std::optional<Rect> inside = opaquePixels(pixels, width, height))
        _opaqueInside[texture] = *inside;
    else
        _opaqueInside.erase(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    texture->releasePixels();
}

std::optional<Color4B> GLTextures::uniformColor(const Texture* texture) const {
    auto found = _uniform.find(texture);
    if (found == _uniform.end())
        return std::nullopt;
    return found->second;
}

std::optional<Rect> GLTextures::visibleRect(const Texture* texture) const {
    auto found = _visible.find(texture);
    if (found == _visible.end())
        return std::nullopt;
    return found->second;
}

std::optional<Rect> GLTextures::opaqueRect(const Texture* texture) const {
    auto found = _opaqueInside.find(texture);
    if (found == _opaqueInside.end())
        return std::nullopt;
    return found->second;
}

// Returning early leaves the texture binding alone, while the longer path leaves this texture
// bound, so callers cannot count on either.
unsigned int GLTextures::prepare(Texture* texture) {
    if (texture->getGLName() && !texture->isDirty())
        return texture->getGLName();
    GLuint name = texture->getGLName();
    // Pixels never change once made: an existing object only needs its filtering again.
    const bool fresh = name == 0;
    if (fresh) {
        glGenTextures(1, &name);
        texture->setGLName(name);
        _live.insert(texture);
    }
    // The upload and the parameters below act on the bound texture, so binding comes first.
    glBindTexture(GL_TEXTURE_2D, name);
    if (fresh)
        upload(texture);
    GLint filter = texture->isAntiAlias() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Pictures need not be powers of two: ES 2 then allows clamping only.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->setDirty(false);
    return name;
}

} // namespace engine
