// The text element ("txt_"): a text with at most one inline link, and the button element ("btn_"): a
// picture with a text label on it.
//
// Text element properties:
//   text       write      the text; its first <a ...>label</a> is a link (the tag is not shown). The link's
//                         attributes: color=0xRRGGBB (eight characters, no quotes), underline=1, textSize=N,
//                         onPress=[commands]; with commands, a pointer down on the label runs them
//   textSize   read/write the size of the element's format        font   write  the font (our sans serif)
//   align      write      "left", "center" or "right"               color  read/write  format colour, "0x..."
//   textColor  read/write the colour of all the text, set directly  width, height  read/write  the box
// A format property applies the element's whole format to the whole text present, link included.
//
// Button element properties: text (the label, a link works too), textSize (the label's size, which also
// places it), textColor (the label's colour, as a text element's color), color (tint of the picture); its
// parts `bg` (a picture element showing "BmpBtnHoney") and `txt` (the label) can be reached by a path.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/privacy/elements/cor_ef.h"
#include "com/privacy/elements/cor_picture.h"
#include "stage/text/text_field.h"

namespace com::privacy {

class CorButton;

// An inline link as a text gives it.
struct TextLink {
    size_t labelStart = 0;  // in the shown text, bytes
    size_t labelLength = 0;
    std::optional<uint32_t> color;  // from "color="; none: the element's colour
    bool underline = false;
    std::optional<int> textSize;
    std::string commands;  // from "onPress=[...]"; empty: no link button
};
struct ParsedText {
    std::string shown;  // what the field shows: the text with the first link's tag taken out
    std::optional<TextLink> link;
};
// Reads a text's first inline link.
ParsedText parseLinkText(const std::string& text);

class CorText : public CorEf {
  public:
    static constexpr double kDefaultSide = 100;  // the box before width and height are set
    static constexpr double kDefaultSize = 24;   // the size while the format has none
    static constexpr int kMaxTextSize = 512;

    CorText();
    void init() override;
    std::string className() const override { return "com.privacy.CorText"; }
    void dispose() override;

    PropResult setProperty(const std::string& name, const ScriptValue& value) override;
    std::optional<ScriptValue> getProperty(const std::string& name) const override;
    stage::DisplayObjectPtr pathChild(const std::string& name) const override;

    void setText(const std::string& text);
    void setTextSize(int size);
    std::optional<int> textSize() const { return size_; }
    void setAlign(stage::TextAlign a);
    void setFormatColour(uint32_t c);
    void setTextColour(uint32_t c);
    void setBox(std::optional<double> w, std::optional<double> h);
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }

    // What it shows now, for tests and the label fit: the shown text, the width of its widest line, and
    // the colour of the element's characters and the link's.
    const std::string& shownText() const { return shown_; }
    double textWidth() const;
    double textHeight() const;
    uint32_t elementColour() const { return elemFmt_.color; }
    std::optional<uint32_t> linkColour() const;
    double linkSize() const { return linkFmt_.size; }
    bool linkUnderlined() const { return link_ && link_->underline && !linkFormatCovered_; }
    const std::shared_ptr<CorButton>& linkButton() const { return linkBtn_; }
    // The box of the link's label in the element's space (empty when there is no link).
    stage::Rect linkBox() const { return linkBox_; }

  private:
    void applyFormat();  // the element's whole format over the whole text
    void layout();
    void build();  // lays the text out at the fit
    stage::TextFormat elementFormat() const;

    std::string shown_;
    std::optional<TextLink> link_;
    // The element's format: a property that is unset takes the field's default.
    std::string font_ = "_sans";
    std::optional<int> size_;
    std::optional<uint32_t> colour_;
    std::optional<stage::TextAlign> align_;
    // What the characters show: the element's and the link label's.
    stage::TextFormat elemFmt_;
    stage::TextFormat linkFmt_;
    bool linkFormatCovered_ = false;  // a format change after the text gave the link the element's format
    std::optional<uint32_t> textColour_;
    double boxW_ = kDefaultSide, boxH_ = kDefaultSide;
    stage::DisplayObjectPtr tf_;
    std::shared_ptr<CorButton> linkBtn_;
    stage::Rect linkBox_;
    double measuredW_ = 0, measuredH_ = 0;
    bool widthSet_ = false;
    double fit_ = 1;  // the share of its size the text is drawn at to fit its box
};

class CorButton : public CorEf {
  public:
    static constexpr int DFL_SIZE = 36;
    static constexpr double adt = 10;

    void init() override;
    std::string className() const override { return "com.privacy.CorButton"; }
    void dispose() override;

    PropResult setProperty(const std::string& name, const ScriptValue& value) override;
    std::optional<ScriptValue> getProperty(const std::string& name) const override;
    stage::DisplayObjectPtr pathChild(const std::string& name) const override;

    const std::shared_ptr<CorPicture>& bg() const { return bg_; }
    const std::shared_ptr<CorText>& txt() const { return txt_; }
    void setLabel(const std::string& text);
    void setLabelSize(int size);

  private:
    std::shared_ptr<CorPicture> bg_;
    std::shared_ptr<CorText> txt_;
    int size_ = DFL_SIZE;
};

}  // namespace com::privacy
