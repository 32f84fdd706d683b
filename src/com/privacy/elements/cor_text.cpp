/*
 * Lays out a text with an optional inline link, and builds a button from a picture and such a
 * text. A text passes through parseLinkText(), which splits the shown characters from the link's
 * attributes; the setters then update the two formats, the element's and the link's, and end in
 * layout(). That calls build() as often as it takes to fit the box, and each build replaces the
 * drawn fields. The two classes use each other: a link with commands gets a CorButton laid over
 * its label, and each button holds a CorText. The nesting ends because the link button's own label
 * is empty.
 */
#include "com/privacy/elements/cor_text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "stage/picture.h"

namespace com::privacy {
namespace {

// The element's font names all map to our own sans serif: a script names a font, never a file.
constexpr const char* kFont = "NotoSans";

std::optional<stage::TextAlign> alignNamed(const std::string& name) {
    if (name == "left") return stage::TextAlign::Left;
    if (name == "center") return stage::TextAlign::Center;
    if (name == "right") return stage::TextAlign::Right;
    return std::nullopt;
}

// The 10 by 10 box is only a start: callers measure the text first and then set the real box.
std::shared_ptr<stage::TextField> makeField(const std::string& text, const stage::TextFormat& fmt) {
    auto f = stage::DisplayObject::create<stage::TextField>(10, 10);
    f->setFormat(fmt);
    f->setText(text);
    // The field takes no pointer events at all: a press goes through to what lies beneath (a button's
    // picture).
    f->setMouseEnabled(false);
    f->setMouseChildren(false);
    return f;
}

// "text" and "textSize", which a text and a button's label take alike; nullopt for other names.
std::optional<PropResult> setLabelProperty(const std::string& name, const ScriptValue& value,
                                           const std::function<void(const std::string&)>& setText,
                                           const std::function<void(int)>& setSize) {
    // An unset value clears the text instead of showing a word for it.
    if (name == "text") {
        setText(value.isUnset() ? std::string() : value.toText());
        return PropResult::Ok;
    }
    if (name == "textSize") {
        const int v = value.toInt();
        // Zero is accepted here, since build() never draws below size 1.
        if (v < 0 || v > CorText::kMaxTextSize) return PropResult::Refused;
        setSize(v);
        return PropResult::Ok;
    }
    return std::nullopt;
}

}  // namespace

// Example: "Read <a underline=1>terms</a> now" shows "Read terms now", with labelStart 5 and
// labelLength 5. Without a complete opening tag the text is shown exactly as it came, and without
// "</a>" the label runs to the end of the text.
ParsedText parseLinkText(const std::string& text) {
    ParsedText out;
    const size_t a = text.find("<a");
    const size_t gt = a == std::string::npos ? std::string::npos : text.find('>', a);
    if (gt == std::string::npos) {
        out.shown = text;
        return out;
    }
    size_t end = text.find("</a>", gt + 1);
    const size_t labelEnd = end == std::string::npos ? text.size() : end;
    const std::string label = text.substr(gt + 1, labelEnd - gt - 1);
    const std::string after = end == std::string::npos ? std::string() : text.substr(end + 4);
    out.shown = text.substr(0, a) + label + after;

    TextLink link;
    link.labelStart = a;
    link.labelLength = label.size();
    if (const size_t c = text.find("color="); c != std::string::npos) {
        // Takes exactly eight characters, the length of "0xRRGGBB", so whatever follows the colour
        // does not matter.
        link.color = ScriptValue(text.substr(c + 6, 8)).toUint();
    }
    if (const size_t u = text.find("underline="); u != std::string::npos) {
        link.underline = u + 10 < text.size() && text[u + 10] == '1';
    }
    if (const size_t t = text.find("textSize="); t != std::string::npos) {
        size_t e = t + 9;
        while (e < text.size() && ((text[e] >= '0' && text[e] <= '9') || text[e] == '.')) ++e;
        // With no digits after the name the size stays unset and the link takes the element's
        // size. Clamping comes before the cast, so a huge number cannot overflow the int; "18.7"
        // becomes 18.
        if (e > t + 9) {
            const double v = ScriptValue(text.substr(t + 9, e - t - 9)).toNumber();
            if (std::isfinite(v))
                link.textSize = static_cast<int>(std::clamp(v, 0.0, double(CorText::kMaxTextSize)));
        }
    }
    if (const size_t o = text.find("onPress=["); o != std::string::npos) {
        // The commands end at the first "]", so a command cannot itself contain one. With no "]"
        // the rest of the text is taken.
        const size_t close = text.find(']', o + 9);
        link.commands = text.substr(o + 9, close == std::string::npos ? std::string::npos : close - o - 9);
    }
    out.link = link;
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// CorText

CorText::CorText() { elemFmt_ = linkFmt_ = elementFormat(); }

// Laying out here gives the element its text field even before a script sets a text.
void CorText::init() {
    CorEf::init();
    layout();
}

void CorText::dispose() {
    if (linkBtn_) linkBtn_->dispose();
    linkBtn_.reset();
    CorEf::dispose();
}

// The colour is chosen in order: the format colour, then the one set directly, then whatever the
// characters show now. So once "color" has been written, the next format change or new text
// replaces a colour written through "textColor".
stage::TextFormat CorText::elementFormat() const {
    stage::TextFormat f;
    f.font = kFont;
    f.bold = true;
    f.size = size_ ? *size_ : kDefaultSize;
    f.color = colour_ ? *colour_ : (textColour_ ? *textColour_ : elemFmt_.color);
    f.align = align_ ? *align_ : stage::TextAlign::Left;
    return f;
}

// A new text gives the link its own look again, even if a format change had covered the link of
// the text before. A link with no colour of its own takes the format colour, or black when none is
// set; it does not take textColour_.
void CorText::setText(const std::string& text) {
    ParsedText parsed = parseLinkText(text);
    shown_ = std::move(parsed.shown);
    link_ = std::move(parsed.link);
    elemFmt_ = elementFormat();
    linkFmt_ = elemFmt_;
    linkFormatCovered_ = false;
    if (link_) {
        linkFmt_.color = link_->color ? *link_->color : (colour_ ? *colour_ : 0);
        linkFmt_.size = link_->textSize ? *link_->textSize : elemFmt_.size;
    }
    layout();
}

// Overwrites the link's colour and size with the element's and hides its underline until the next
// setText(). A script that wants a link to keep its look must therefore set the text after the
// format properties.
void CorText::applyFormat() {
    elemFmt_ = elementFormat();
    linkFmt_ = elemFmt_;
    linkFormatCovered_ = true;
    layout();
}

void CorText::setTextSize(int size) {
    size_ = size;
    applyFormat();
}

void CorText::setAlign(stage::TextAlign a) {
    align_ = a;
    applyFormat();
}

void CorText::setFormatColour(uint32_t c) {
    colour_ = c & 0xFFFFFF;
    applyFormat();
}

// Recolours both formats in place and leaves sizes and underline alone, unlike applyFormat().
void CorText::setTextColour(uint32_t c) {
    textColour_ = c & 0xFFFFFF;
    elemFmt_.color = linkFmt_.color = *textColour_;
    layout();
}

void CorText::setBox(std::optional<double> w, std::optional<double> h) {
    if (w) {
        boxW_ = *w;
        // From here on layout() may shrink the text; with only the default width it is drawn at
        // full size.
        widthSet_ = true;
    }
    if (h) boxH_ = *h;
    layout();
}

std::optional<uint32_t> CorText::linkColour() const {
    if (!link_) return std::nullopt;
    return linkFmt_.color;
}

double CorText::textWidth() const { return measuredW_; }
double CorText::textHeight() const { return measuredH_; }

void CorText::layout() {
    // A text wider than the box the script gave it is drawn smaller until it fits (never below 12 px), so a
    // long translation stays readable on its panel or button instead of running off it.
    fit_ = 1;
    build();
    if (!widthSet_ || shown_.empty()) return;
    // Sizes are rounded to whole pixels, so one step may not be enough, hence up to four tries.
    // Example: size 24 measuring 150 in a box of 100 gives 100 / 150 * 0.98 = 0.653, drawn at 16.
    // The floor puts the larger of the two formats at 12 px, here 0.5; a text already at 12 or
    // less has a floor of 1 and is not shrunk.
    for (int i = 0; i < 4 && measuredW_ > boxW_ + 0.5; ++i) {
        const double next = fit_ * boxW_ / measuredW_ * 0.98;
        const double smallest = std::min(1.0, 12.0 / std::max(1.0, std::max(elemFmt_.size, linkFmt_.size)));
        fit_ = std::max(next, smallest);
        build();
        if (fit_ == smallest) break;
    }
}

// Reads the unscaled formats and scales copies, so repeated builds at different fits do not
// compound. The old field goes first, and the measures are reset because layout() reads them after
// each build.
void CorText::build() {
    stage::TextFormat elemFmt = elemFmt_, linkFmt = linkFmt_;
    elemFmt.size = std::max(1.0, std::round(elemFmt_.size * fit_));
    linkFmt.size = std::max(1.0, std::round(linkFmt_.size * fit_));
    if (tf_) removeChild(tf_);
    tf_.reset();
    linkBox_ = {};
    measuredW_ = measuredH_ = 0;
    if (!link_) {
        // One field. The box never cuts the text: a parent must be able to read all of it, so a text wider
        // or taller than its box grows the field, keeping its alignment about the box.
        auto f = makeField(shown_, elemFmt);
        measuredW_ = f->textWidth();
        measuredH_ = f->textHeight();
        const bool blank = shown_.empty();
        const double w = blank ? boxW_ : std::max(boxW_, f->textWidth() + 4);
        const double h = blank ? boxH_ : std::max(boxH_, f->textHeight() + 4);
        f->setBox(w, h);
        // Shifts the grown field back over the box. With a box of 100 and a field of 140, centred
        // text starts at -20 and right-aligned text at -40, so the centre or the right edge stays
        // where it was.
        if (w > boxW_ && elemFmt.align == stage::TextAlign::Center) f->setX(-(w - boxW_) / 2);
        if (w > boxW_ && elemFmt.align == stage::TextAlign::Right) f->setX(-(w - boxW_));
        f->setName("tf");
        tf_ = f;
        addChildAt(tf_, 0);
    } else {
        // A text with a link: one field per run of one format on each line, laid side by side, so the label
        // can have its own colour and size and its box is known for the link button.
        auto box = stage::DisplayObject::create<stage::Container>();
        box->setName("tf");
        box->setMouseEnabled(false);
        box->setMouseChildren(false);
        // Byte offsets into shown_; the label is the half-open range from ls to le.
        const size_t ls = link_->labelStart, le = link_->labelStart + link_->labelLength;
        double y = 0;
        size_t lineStart = 0;
        bool labelPlaced = false;
        // The test includes the end of the text, so an empty text or one ending in a line break
        // still gets its last, empty line. After the last line lineStart becomes size + 1, which
        // ends the loop.
        while (lineStart <= shown_.size()) {
            size_t lineEnd = shown_.find('\n', lineStart);
            if (lineEnd == std::string::npos) lineEnd = shown_.size();
            struct Run {
                std::shared_ptr<stage::TextField> field;
                bool label;
                double w, h;
            };
            std::vector<Run> runs;
            const auto addRun = [&](size_t b, size_t e, bool label) {
                // A line that the label does not touch, or that lies wholly inside it, yields
                // empty ranges, which are dropped here.
                if (b >= e) return;
                std::string piece = shown_.substr(b, e - b);
                // Drops the carriage return of a "\r\n" line break.
                if (!piece.empty() && piece.back() == '\r') piece.pop_back();
                auto fmt = label ? linkFmt : elemFmt;
                // The run's x already places it within the line, so the field itself must not
                // align again.
                fmt.align = stage::TextAlign::Left;
                auto f = makeField(piece, fmt);
                runs.push_back({f, label, f->textWidth(), f->textHeight()});
            };
            // Each line is cut into the parts before, in and after the label. For "Read terms now"
            // with the label at 5 to 10 the runs are 0 to 5, 5 to 10 and 10 to 14.
            addRun(lineStart, std::min(lineEnd, ls), false);
            addRun(std::max(lineStart, ls), std::min(lineEnd, le), true);
            addRun(std::max(lineStart, le), lineEnd, false);
            double lineW = 0, lineH = 0;
            for (const auto& r : runs) {
                lineW += r.w;
                lineH = std::max(lineH, r.h);
            }
            // An empty line has no run to measure, so a space in the element's format gives its
            // height.
            if (runs.empty()) lineH = makeField(" ", elemFmt)->textHeight();
            double x = 0;
            if (elemFmt.align == stage::TextAlign::Center) x = (boxW_ - lineW) / 2;
            if (elemFmt.align == stage::TextAlign::Right) x = boxW_ - lineW;
            for (const auto& r : runs) {
                r.field->setBox(r.w + 2, lineH + 2);
                r.field->setPosition(x, y + (lineH - r.h));  // runs of one line share their baseline
                box->addChild(r.field);
                if (r.label) {
                    const stage::Rect b{x, y, r.w, lineH};
                    // A label broken over several lines gets one box around all its pieces, so the
                    // link button can also cover other text between them.
                    linkBox_ = labelPlaced ? linkBox_.united(b) : b;
                    labelPlaced = true;
                    if (linkUnderlined()) {
                        // The line grows with the label: 2 px at size 28, and never thinner than
                        // 1.
                        const double thick = std::max(1.0, linkFmt.size / 14);
                        box->addChild(stage::DisplayObject::create<stage::Shape>(
                            stage::Rect{x, y + lineH - thick, r.w, thick}, 0xFF000000u | linkFmt.color));
                    }
                }
                x += r.w;
            }
            y += lineH;
            measuredW_ = std::max(measuredW_, lineW);
            measuredH_ = y;
            lineStart = lineEnd + 1;
        }
        tf_ = box;
        addChildAt(tf_, 0);
    }

    // The link's button: over the label, invisible, running the link's commands on a pointer down.
    if (link_ && !link_->commands.empty()) {
        // The button is made once and reused by later builds, which only give it new commands,
        // size and place.
        if (!linkBtn_) {
            linkBtn_ = stage::DisplayObject::create<CorButton>();
            linkBtn_->setName("btn");
        }
        linkBtn_->setLabel("");
        // A blank text's field takes the size of its box, so a tiny box keeps the label from
        // reaching beyond the link.
        linkBtn_->txt()->setBox(2, 2);
        linkBtn_->setOnPress(link_->commands);
        linkBtn_->bg()->show("BmpBgDark");
        // At least 1 by 1, so an empty label does not scale the picture to nothing.
        linkBtn_->bg()->setSize(std::max(1.0, linkBox_.w), std::max(1.0, linkBox_.h));
        // linkBox_ is relative to tf_, while the button is a child of the element, so the field's
        // position is added.
        linkBtn_->setPosition(tf_->x() + linkBox_.x, tf_->y() + linkBox_.y);
        linkBtn_->setAlpha(0);
        addChild(linkBtn_);
    } else if (linkBtn_) {
        removeChild(linkBtn_);  // a later text without a link leaves no invisible button behind
    }
}

PropResult CorText::setProperty(const std::string& name, const ScriptValue& value) {
    const auto wrote = setLabelProperty(
        name, value, [this](const std::string& t) { setText(t); }, [this](int size) { setTextSize(size); });
    if (wrote) return *wrote;
    if (name == "font") {
        font_ = value.toText();
        // All font names draw alike, but the write still applies the whole format and so covers a
        // link's look.
        applyFormat();
        return PropResult::Ok;
    }
    if (name == "align") {
        const auto a = alignNamed(value.toText());
        if (!a) return PropResult::Refused;
        setAlign(*a);
        return PropResult::Ok;
    }
    if (name == "color") {
        setFormatColour(ScriptValue(value.toText()).toUint());
        return PropResult::Ok;
    }
    if (name == "textColor") {
        setTextColour(value.toUint());
        return PropResult::Ok;
    }
    if (auto sized = setOwnSide(name, value, [this](auto w, auto h) { setBox(w, h); })) return *sized;
    return CorEf::setProperty(name, value);
}

// A textSize or color never written reads as an unset value, not as nullopt. The textColor read
// gives the colour now shown, and width and height give the box, not the measured text.
std::optional<ScriptValue> CorText::getProperty(const std::string& name) const {
    if (name == "textSize") return size_ ? ScriptValue(*size_) : ScriptValue();
    if (name == "color") return colour_ ? ScriptValue(double(*colour_)) : ScriptValue();
    if (name == "textColor") return ScriptValue(double(elemFmt_.color));
    if (name == "width") return ScriptValue(boxW_);
    if (name == "height") return ScriptValue(boxH_);
    return CorEf::getProperty(name);
}

stage::DisplayObjectPtr CorText::pathChild(const std::string& name) const {
    return name == "btn" ? linkBtn_ : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// CorButton

void CorButton::init() {
    CorEf::init();
    bg_ = stage::DisplayObject::create<CorPicture>();
    bg_->setName("bg");
    // The picture must be shown before the label is placed, because the label's box and position
    // come from the art's size.
    bg_->show("BmpBtnHoney");
    addChild(bg_);
    txt_ = stage::DisplayObject::create<CorText>();
    txt_->setName("txt");
    txt_->setText("Accept");
    txt_->setTextSize(DFL_SIZE);
    txt_->setFormatColour(0);
    txt_->setAlign(stage::TextAlign::Center);
    addChild(txt_);
    // The label takes 90% of the picture's width and is centred: on art 200 wide it is 180 wide at
    // x 10. Its height is 36 + 10 = 46.
    const double w = bg_->artWidth() * 0.9;
    const double h = DFL_SIZE + adt;
    txt_->setBox(w, h);
    txt_->setPosition((bg_->artWidth() - w) / 2, (bg_->artHeight() - h) / 2);
}

void CorButton::dispose() {
    if (txt_) txt_->dispose();
    if (bg_) bg_->dispose();
    CorEf::dispose();
}

void CorButton::setLabel(const std::string& text) { txt_->setText(text); }

// Keeps the label's width and refits only its height and y. On art 100 high, size 36 gives a
// height of 46 and y = 3 + (100 - 46 - 10) / 2 = 25, which is 2 px above where init() puts the
// same label.
void CorButton::setLabelSize(int size) {
    size_ = size;
    txt_->setTextSize(size);
    const double h = size + adt;
    txt_->setBox(std::nullopt, h);
    txt_->setY(3 + (bg_->artHeight() - h - adt) / 2);
}

PropResult CorButton::setProperty(const std::string& name, const ScriptValue& value) {
    const auto wrote = setLabelProperty(
        name, value, [this](const std::string& t) { setLabel(t); }, [this](int size) { setLabelSize(size); });
    if (wrote) return *wrote;
    // Goes to the label's format colour, so it survives later size changes and also covers the
    // colour of a link in the label.
    if (name == "textColor") return txt_->setProperty("color", value);
    if (name == "color") return bg_->setProperty("color", value);
    return CorEf::setProperty(name, value);
}

std::optional<ScriptValue> CorButton::getProperty(const std::string& name) const {
    return CorEf::getProperty(name);
}

stage::DisplayObjectPtr CorButton::pathChild(const std::string& name) const {
    if (name == "bg") return bg_;
    if (name == "txt") return txt_;
    return nullptr;
}

}  // namespace com::privacy
