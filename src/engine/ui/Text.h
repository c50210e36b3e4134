#pragma once

#include <memory>
#include <string>

#include "engine/ui/UiGraphic.h"

namespace engine {

class Texture;

enum class TextAlign {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// A label drawn in DejaVu Sans (or Sans Bold), placed inside its rect by the alignment; '\n' starts a
// new line. The font size is in UI units and the glyphs are rendered at the pixel size the layer's
// scale gives, so text stays crisp at any window size. The rendered texture is kept until the text,
// size, boldness or pixel scale changes; the colour only tints it. Text is not a raycast target unless
// asked to be (a label over a button lets the press reach the button).
class Text : public UiGraphic {
  public:
    Text();
    explicit Text(std::string text);
    ~Text() override;

    void SetText(std::string text);
    const std::string& text() const { return _text; }
    void SetFontSize(float uiUnits);
    float fontSize() const { return _fontSize; }
    void SetBold(bool bold);
    bool bold() const { return _bold; }
    void SetAlignment(TextAlign align);
    TextAlign alignment() const { return _align; }

    void Draw(UiDrawContext& context, const UiSpace& space) override;

    // The texture of the last render (null before the first draw or for empty text).
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // Size of the rendered text in UI units at the given window pixels per unit (renders if needed).
    Vec2 PreferredSize(float pixelsPerUnit);

  private:
    // Renders the texture again when the text, size, boldness or pixel size changed.
    void EnsureTexture(float pixelsPerUnit);

    std::string _text;
    float _fontSize = 36;
    bool _bold = false;
    TextAlign _align = TextAlign::MiddleCenter;
    std::shared_ptr<Texture> _texture;
    // The texture before the last re-render: the previous frame's draw list may still point at it.
    std::shared_ptr<Texture> _previousTexture;
    int _renderedPixelSize = 0;
    bool _dirty = true;
};

}  // namespace engine
