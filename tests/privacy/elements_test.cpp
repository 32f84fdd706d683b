// The popup elements and their properties, built by scripts.
#include "com/privacy/elements/cor_pic_base.h"
#include "com/privacy/elements/cor_text.h"
#include "privacy/privacy_fixture.h"
#include "stage/picture.h"

namespace privacy_test {
namespace {

using namespace com::privacy;

// show() wraps the element list in one group with one popup, so a test writes only the elements it
// is about. They are built in the order written, which several tests below depend on.
class Elements : public PopupFixture {
  protected:
    Elements() { make(); }
    void show(const std::string& elements) { ctrl->parse(" popup_group:{ p:{ " + elements + " } }"); }
};

// pic_a gets its width before it has a picture and pic_b after. Both must end 200 wide, so the
// width has to be remembered by the element and applied again whenever its picture changes.
TEST_F(Elements, APictureKeepsItsStoredSizeWhicheverComesFirst) {
    show(
        "pic_a:{ width:'200', defPic:'BmpBgHoney' } pic_b:{ defPic:'BmpBgHoney', width:'200' }"
        " pic_c:{ defPic:'NoSuchPicture' } pic_d:{ defPic:'BmpFlagUp', scale:'2' }");
    // The element and its art are asserted together, because the lines below dereference both.
    for (const char* name : {"pic_a", "pic_b"}) {
        auto p = el<CorPicture>(name);
        ASSERT_TRUE(p && p->art());
        EXPECT_DOUBLE_EQ(p->artWidth(), 200) << name;
        EXPECT_EQ(std::static_pointer_cast<stage::Picture>(p->art())->pictureId(), "privacy/bg_honey");
    }
    EXPECT_FALSE(el<CorPicture>("pic_c")->art());  // unknown: nothing, no message
    EXPECT_EQ(el<CorPicture>("pic_d")->scaleX(), 2);
    EXPECT_EQ(el<CorPicture>("pic_d")->scaleY(), 2);
    // A later picture takes the stored size too.
    ctrl->parseCmdList("pic_a.defPic=str_BmpFlagDown;");
    // BmpFlagDown replaces the honey background, yet the width stays 200, because the stored size
    // wins over the new picture's own.
    EXPECT_DOUBLE_EQ(el<CorPicture>("pic_a")->artWidth(), 200);
}

TEST_F(Elements, TintsFromEitherSpelling) {
    show(
        "pic_a:{ color:'#FF9715' } pic_b:{ color:'0xFF9715' } pic_c:{ color:'orange' } btn_d:{ "
        "color:'#FF9715' }"
        " vec_e:{ defPic:'VecBgBlue', color:'0xFFFFFF' }");
    // Each channel is divided by 255 and kept to two decimals: 0x97 is 151, and 151 / 255 gives
    // 0.59; 0x15 is 21, which gives 0.08. Tints compare exactly, so a change in that rounding
    // would fail here.
    const Tint orange{1, 0.59, 0.08};
    EXPECT_EQ(el<CorPicture>("pic_a")->tint(), orange);
    EXPECT_EQ(el<CorPicture>("pic_b")->tint(), orange);
    EXPECT_EQ(el<CorPicture>("pic_c")->tint(), (Tint{0, 0, 0}));  // no number: black
    // A button has no tint of its own to check; its colour goes to the background picture.
    EXPECT_EQ(el<CorButton>("btn_d")->bg()->tint(), orange);
    EXPECT_EQ(el<CorVector>("vec_e")->tint(), (Tint{1, 1, 1}));
    // The tint is the element's colour multipliers; its alpha and offsets stay.
    const auto& ct = el<CorPicture>("pic_a")->colorTransform();
    EXPECT_DOUBLE_EQ(ct.greenMultiplier, 0.59);
    EXPECT_DOUBLE_EQ(ct.blueMultiplier, 0.08);
    EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 1);
}

// Vector names and picture names are looked up separately, so a name of the wrong kind leaves the
// element without art and without an error. The failure shows only later, when a script reads a
// size from the missing clip.
TEST_F(Elements, VectorsShowANewClipOfAVectorName) {
    show("vec_a:{ defPic:'VecBgHoney', width:'300' } vec_b:{ defPic:'BmpBgHoney' }");
    auto a = el<CorVector>("vec_a");
    ASSERT_TRUE(a->art());
    EXPECT_DOUBLE_EQ(a->artWidth(), 300);
    EXPECT_FALSE(el<CorVector>("vec_b")->art());  // a picture name is no vector name
    EXPECT_TRUE(ctrl->parseCmdList("num_w=vec_a.width;"));
    EXPECT_EQ(ctrl->getVal("num_w").toText(), "300");
    // parseCmdList() returns false when a value cannot be read, so a script that measures an
    // element depends on its art being there.
    EXPECT_FALSE(ctrl->parseCmdList("num_w=vec_b.width;"));  // no clip: cannot be read
    EXPECT_TRUE(ctrl->parseCmdList("vec_a.mc.alpha=0.5;"));  // its clip is its own art
}

// Text elements parse colours and a single link out of their markup. The order of properties
// matters: a textSize set after the text overrides the link's own size, while one set before it
// does not.
TEST_F(Elements, TextColoursAndLinks) {
    show(
        "txt_a:{ color:'#FF9715', text:'plain' } txt_b:{ color:'0xFF9715', text:'plain' }"
        " txt_c:{ text:'Read <a color=0x0000FF>our rules</a> here' }"
        " txt_d:{ text:'Read <a color=\"0x0000FF\">our rules</a>' }"
        " txt_e:{ text:'<a>one</a> and <a>two</a>' }"
        " txt_f:{ textSize:'30', text:'go <a textSize=20 underline=1>there</a>' }"
        " txt_g:{ text:'go <a textSize=20>there</a>', textSize:'30' }"
        " txt_h:{ text:'line one\nline <a color=0xFF0000>two</a>', align:'center', width:'400' }");
    // Unlike the tint of a picture, the # spelling is not understood here and gives 0, which is
    // black.
    EXPECT_EQ(el<CorText>("txt_a")->elementColour(), 0u);  // a text element takes only the 0x form
    EXPECT_EQ(el<CorText>("txt_b")->elementColour(), 0xFF9715u);
    EXPECT_EQ(el<CorText>("txt_c")->shownText(), "Read our rules here");
    EXPECT_EQ(*el<CorText>("txt_c")->linkColour(), 0x0000FFu);
    EXPECT_EQ(*el<CorText>("txt_d")->linkColour(), 0u);  // quotes spoil the colour
    // Only the first <a> becomes a link; the second stays in the shown text with its tags.
    EXPECT_EQ(el<CorText>("txt_e")->shownText(), "one and <a>two</a>");
    EXPECT_EQ(el<CorText>("txt_f")->linkSize(), 20);  // a size set before the text leaves the link its own
    EXPECT_TRUE(el<CorText>("txt_f")->linkUnderlined());
    EXPECT_EQ(el<CorText>("txt_g")->linkSize(), 30);  // set after, it covers the link
    auto h = el<CorText>("txt_h");
    // linkBox() has to follow both the line break and the centring, since the press area of a link
    // is placed from it.
    EXPECT_GT(h->linkBox().y, 0);    // the label is on the second line
    EXPECT_GT(h->linkBox().x, 100);  // centred in the 400 box
    EXPECT_FALSE(h->linkButton());   // no commands: no button
}

// The commands in the link's onPress run in order from one press: the first sets a global, and
// goto=privacy calls the showPrivacy hook, which is counted here.
TEST_F(Elements, ALinkWithCommandsRunsThemOnAPress) {
    show("txt_a:{ y:'-100', text:'Please read <a onPress=[int_read=1;goto=privacy;]>our rules</a>.' }");
    int viewer = 0;
    ctrl->hooks.showPrivacy = [&] { ++viewer; };
    auto t = el<CorText>("txt_a");
    ASSERT_TRUE(t->linkButton());
    // The button over the label is fully transparent, so the player sees only the text, but it
    // must still take presses.
    EXPECT_EQ(t->linkButton()->alpha(), 0);
    // The button's picture is stretched to the label's width, within half a pixel, so the
    // pressable area matches the words.
    EXPECT_NEAR(t->linkButton()->bg()->artWidth(), t->linkBox().w, 0.5);
    press(*t->linkButton()->bg());
    EXPECT_EQ(ctrl->getVal("int_read").toText(), "1");
    EXPECT_EQ(viewer, 1);
    // Pressing the text away from the label does nothing.
    ctrl->setVal("int_read", 0);
    const auto b = t->stageBounds();
    // Five pixels in from the corner falls on the text but not on the label, which comes after
    // "Please read".
    game.tap(stage::Point{b.x + 5, b.y + 5});
    EXPECT_EQ(ctrl->getVal("int_read").toText(), "0");
}

// Without properties a button still gets a label and a picture. The label is placed from the
// picture's measured height, so the expected positions are computed from the art and stay right if
// the artwork changes size.
TEST_F(Elements, AButtonLabelsItsPicture) {
    show(
        "btn_a:{ } btn_b:{ textSize:'20' } btn_c:{ text:'Einverstanden und weiter zum Spiel', "
        "textColor:'0xFFFFFF' }");
    auto a = el<CorButton>("btn_a");
    EXPECT_EQ(a->txt()->shownText(), "Accept");
    EXPECT_EQ(std::static_pointer_cast<stage::Picture>(a->bg()->art())->pictureId(), "privacy/btn_honey");
    const double picH = a->bg()->artHeight();
    EXPECT_DOUBLE_EQ(a->txt()->y(), (picH - 46) / 2);
    // The label's box takes nine tenths of the picture's width; a picture 300 wide would leave 270
    // for the text.
    EXPECT_DOUBLE_EQ(a->txt()->boxWidth(), a->bg()->artWidth() * 0.9);
    auto b = el<CorButton>("btn_b");
    EXPECT_DOUBLE_EQ(b->txt()->y(), (picH - 30) / 2 - 2);  // 2 above its centred place
    auto c = el<CorButton>("btn_c");
    EXPECT_EQ(c->txt()->elementColour(), 0xFFFFFFu);
    EXPECT_LE(c->txt()->textWidth(), c->txt()->boxWidth());  // a long label shrinks onto its button
}

// The tr command leaves one log line per run, so counting the lines shows that the button and its
// picture, which both note the press, do not run the commands twice.
TEST_F(Elements, APressMarksTheButtonAndItsPictureAndRunsOnce) {
    show("btn_a:{ onPress:'tr=str_pressed;' } ctrl_b:{ onPress:'tr=str_never;' }");
    pressElement("btn_a");
    auto a = el<CorButton>("btn_a");
    EXPECT_TRUE(a->clicked());
    EXPECT_TRUE(a->bg()->clicked());
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("\tstr_pressed = ") != std::string::npos; }),
        1);
    // A control element has no art: nothing to touch.
    EXPECT_EQ(el<CorEf>("ctrl_b")->numChildren(), 0u);
    // The clicked mark is readable from scripts too, so a later command can depend on whether a
    // button was pressed.
    EXPECT_TRUE(ctrl->parseCmdList("bol_c=btn_a.clicked;"));
    EXPECT_EQ(ctrl->getVal("bol_c").toText(), "true");
}

// An onStart list runs while the popup is still being built, so it can reach txt_a but not txt_c,
// which comes after it. Naming a missing element is no failure and the list goes on to int_after;
// naming a missing property of an existing element is one and ends the list.
TEST_F(Elements, StartCommandsSeeOnlyWhatIsBuiltBeforeThem) {
    show(
        "txt_a:{ text:'a' } ctrl_b:{ onStart:'txt_a.x=7;txt_c.x=7;int_after=1;' } txt_c:{ }"
        " ctrl_d:{ onStart:'txt_a.nope=1;int_after2=1;' }");
    EXPECT_EQ(ctrl->element("txt_a")->x(), 7);
    EXPECT_EQ(ctrl->element("txt_c")->x(), 0);  // not built yet: "txt_c.x" named the global "x"
    EXPECT_EQ(ctrl->getVal("int_after").toText(), "1");
    EXPECT_TRUE(ctrl->getVal("int_after2").isUnset());  // the failed command ended its list
    // The message names the element whose list failed, ctrl_d, and not txt_a, on which the
    // property was missing.
    EXPECT_TRUE(logged("no parameter in element: ctrl_d onStart"));
}

// A size over the limit is refused outright and not cut down to the limit, so the element stays as
// if the property had not been given. The refusal is logged, and the elements are still built.
TEST_F(Elements, SizesOverTheCapAreRefused) {
    show("txt_a:{ width:'5000', textSize:'100000', text:'big' } pic_b:{ width:'99999', defPic:'BmpBgDark' }");
    EXPECT_EQ(el<CorText>("txt_a")->boxWidth(), CorText::kDefaultSide);
    // textSize() is empty when no size was accepted, which differs from holding a default number.
    EXPECT_FALSE(el<CorText>("txt_a")->textSize());
    EXPECT_DOUBLE_EQ(el<CorPicture>("pic_b")->artWidth(), 200);
    EXPECT_TRUE(logged("no parameter in element: txt_a width"));
    EXPECT_TRUE(logged("no parameter in element: txt_a textSize"));
}

// The registry is tested without a controller, against the game's real assets, so a picture
// missing from the assets directory fails here by name.
TEST(CorPicBase, KnowsFivePicturesAndTwoVectors) {
    stage::Library library = stage::Library::fromDirectory(GAME_ASSETS_DIR);
    // The registry is given a pointer to the library, so the library is declared first and
    // outlives it.
    CorPicBase registry(&library);
    for (const char* name : {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp", "BmpFlagDown"}) {
        const auto pic = registry.getPic(name);
        ASSERT_TRUE(pic) << name;
        EXPECT_GT(pic->width, 0) << name;
    }
    EXPECT_FALSE(registry.getPic("VecBgHoney"));
    EXPECT_TRUE(registry.getVec("VecBgHoney"));
    // Two calls must give different clips: elements size and tint their own art, and a shared clip
    // would carry one element's changes over to another.
    EXPECT_NE(registry.getVec("VecBgBlue"), registry.getVec("VecBgBlue"));  // a new clip every time
    EXPECT_FALSE(registry.getVec("BmpBgDark"));
}

}  // namespace
}  // namespace privacy_test
