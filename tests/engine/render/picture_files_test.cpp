/*
 * Writes picture files to a temporary folder, opens it as the catalog and checks which sprites and
 * textures come out, along with their shapes, pixels and faults. Files must be written before
 * Catalog::Open, while a picture's own fault appears once it is looked up, so the tests call
 * FindAsset before TakeFaults. The last tests use Image alone, to check reading sides from a
 * header and encoding and decoding.
 */
#include "engine/content/catalog.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/render/sprite.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The same colour as #ff8000 in the SVG below. Its three channels differ, so a swapped pair would
// show.
constexpr Pixel kOrange{255, 128, 0, 255};

class PictureFiles : public EngineTest {
protected:
    TemporaryFolder content;
};

TEST_F(PictureFiles, APngReplacesASpriteAFrameOrATextureAndKeepsItsShape) {
    content.Write("m.yaml", R"(
sprites:
  Door: {size: [20, 40], origin: [5, 40], border: [1, 2, 3, 4], svg: <g/>}
  Coin: {size: [8, 8], frames: 2, svg: <g/>}
textures:
  Wall: {size: [8, 8], svg: <g/>}
)");
    // Coin has two frames counted from 0, so the file named Coin 1 replaces the second and leaves
    // the first as its empty SVG. It is matched by name although it lies in a subfolder.
    for (const char* name : {"Door.png", "z/Coin 1.png", "Wall.png"})
        content.Write(name, Image(3, 5, kOrange).EncodePng());
    Catalog::Open(content.Path());

    const Asset<Sprite> door = FindAsset<Sprite>("Door");
    // The bottom right pixel of the 3 by 5 file. The shape still comes from the definition: an
    // origin of [5, 40] counted from the top left puts the bounds at x 0 - 5 to 20 - 5 and y 0 to
    // 40.
    EXPECT_EQ(door->Paint().At(2, 4), kOrange);
    EXPECT_EQ(door->Bounds().min, Vec2(-5, 0));
    EXPECT_EQ(door->Bounds().max, Vec2(15, 40));
    EXPECT_EQ(door->shape.border, Vec4(1, 2, 3, 4));

    const SpriteSequence& coin = *FindAsset<SpriteSequence>("Coin");
    EXPECT_EQ(coin[0]->Paint().At(1, 1).a, 0);
    EXPECT_EQ(coin[1]->Paint().At(1, 1), kOrange);
    EXPECT_EQ(coin[1]->Size(), Vec2(8, 8));
    EXPECT_EQ(FindAsset<Texture>("Wall")->Pixels().At(1, 1), kOrange);
}

TEST_F(PictureFiles, ANewPngOrSvgFileIsASpriteOfItsOwnSize) {
    content.Write("Photo.png", Image(3, 5, kOrange).EncodePng());
    // The attributes are split by a tab and a line break and use both kinds of quotes, all of
    // which is valid in SVG.
    content.Write("Logo.svg",
                  "<svg\n\twidth='12'\n\theight=\"6\"><rect width='6' height='6' fill='#ff8000'/></svg>");
    Catalog::Open(content.Path());
    EXPECT_EQ(FindAsset<Sprite>("Photo")->Size(), Vec2(3, 5));
    EXPECT_EQ(FindAsset<Sprite>("Logo")->Size(), Vec2(12, 6));
    const Image logo = FindAsset<Sprite>("Logo")->Paint();
    // The position is taken from the width because the painted image need not have one pixel to
    // the unit. The left half is orange and the right half empty.
    EXPECT_EQ(logo.At(logo.Width() / 4, 2), kOrange);
    EXPECT_EQ(logo.At(logo.Width() - 2, 2).a, 0);
}

TEST_F(PictureFiles, ABrokenFileIsReportedByName) {
    content.Write("Empty.png", "");
    // Forty bytes hold the whole PNG header, which takes 33, so the sides can be read and the
    // failure comes from the pixels.
    content.Write("Torn.png", Image(30, 50, kOrange).EncodePng().substr(0, 40));
    // The root has a height but no width; neither its stroke-width nor the width of the rect may
    // be taken for one.
    content.Write("Sizeless.svg", R"(<svg stroke-width="2" height="4"><rect width="4"/></svg>)");
    Catalog::Open(content.Path());
    for (const std::string name : {"Empty", "Torn", "Sizeless"}) {
        EXPECT_FALSE(FindAsset<Sprite>(name));
        EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("content/" + name)));
    }
}

TEST_F(PictureFiles, APictureOrAFileTooLargeIsRefusedByNameBeforeItIsDecodedOrRead) {
    content.Write("Wide.png", Image(Image::kLargestSide + 1, 1).EncodePng());
    // JPEG data under a .png name, so the sides must be found by the content and not by the
    // extension.
    content.Write("Tall.png", Image(2, Image::kLargestSide + 1).EncodeJpeg());
    content.Write("Broad.svg", "<svg width='5000' height='10'/>");
    content.Write("Largest.png", Image(Image::kLargestSide, 1).EncodePng());
    // Resizing gives the file a length of 1 GiB without writing that much data.
    std::filesystem::resize_file(content.Write("Vast.png", ""), std::size_t{1} << 30);
    Catalog::Open(content.Path());
    const std::pair<const char*, const char*> refusals[] = {
        {"Wide", "content/Wide.png:1: a picture of 4097 by 1 pixels is too large"},
        {"Tall", "content/Tall.png:1: a picture of 2 by 4097 pixels is too large"},
        {"Broad", "content/Broad.svg:1: a picture of 5000 by 10 is too large"},
        {"Vast", "content/Vast.png:1: the file cannot be read"},
    };
    for (const auto& [name, message] : refusals) {
        EXPECT_FALSE(FindAsset<Sprite>(name)) << name;
        EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr(message))) << name;
    }
    // Exactly at the limit a picture is still accepted.
    EXPECT_EQ(FindAsset<Sprite>("Largest")->Size(), Vec2(Image::kLargestSide, 1));

    const TemporaryFolder text;
    // A file at the top is read by Catalog::Open and reported as a fault, while one under Scenes
    // is read on demand and throws then, so the two are checked differently.
    std::filesystem::resize_file(text.Write("Scenes/Endless.yaml", ""), std::size_t{1} << 30);
    std::filesystem::resize_file(text.Write("endless.yaml", ""), std::size_t{1} << 30);
    Catalog::Open(text.Path());
    EXPECT_THAT(TakeFaults(),
                ElementsAre(AllOf(HasSubstr("content/endless.yaml"), HasSubstr("is too large"))));
    EXPECT_THAT([] { FindAsset<SceneFile>("Endless")->read(); },
                testing::ThrowsMessage<std::exception>(
                    AllOf(HasSubstr("content/Scenes/Endless.yaml"), HasSubstr("is too large"))));
}

TEST(ImageFormats, TheSidesAreReadFromTheHeaderOfAPngOrAJpeg) {
    EXPECT_EQ(Image::SidesIn(Image(33, 17).EncodePng()), std::pair(33, 17));
    EXPECT_EQ(Image::SidesIn(Image(33, 17).EncodeJpeg()), std::pair(33, 17));
    EXPECT_EQ(Image::SidesIn("GIF89a"), std::nullopt);
    // Twenty bytes end before the JPEG segment that holds the sides, so the answer is empty and
    // not a guess.
    EXPECT_EQ(Image::SidesIn(Image(33, 17).EncodeJpeg().substr(0, 20)), std::nullopt);
}

TEST(ImageFormats, PngKeepsEveryPixelAndJpegComesClose) {
    Image image(33, 17, kOrange);
    // Distinct channels with a low alpha come back intact only if nothing is multiplied by the
    // alpha or reordered. The pixel is far from the one sampled after JPEG, which would smear it
    // over its surroundings.
    image.At(32, 0) = {1, 2, 3, 4};
    const Image png = Image::Decode(image.EncodePng());
    // These must stop the test on failure, as the comparison below reads 33 * 17 pixels from the
    // decoded image.
    ASSERT_EQ(png.Width(), 33);
    ASSERT_EQ(png.Height(), 17);
    EXPECT_TRUE(std::equal(image.Data(), image.Data() + 33 * 17, png.Data()));

    const Pixel jpeg = Image::Decode(image.EncodeJpeg()).At(4, 12);
    EXPECT_NEAR(jpeg.r, 255, 4);
    EXPECT_NEAR(jpeg.g, 128, 4);
    EXPECT_NEAR(jpeg.b, 0, 4);
}

}  // namespace
}  // namespace headlong
