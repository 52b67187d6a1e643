/*
 * Checks how an Image comes by its size, its picture and its Graphics. The window fixture serves
 * the test that loads pictures from files, while images made by size alone are tested without a
 * window. Tests that use the MIDP statics without the fixture build them first and release them
 * last, after their own pointers are gone.
 */
#include <gtest/gtest.h>

#include "lang/DExceptions.h"
#include "microedition/lcdui/Graphics.h"
#include "microedition/lcdui/Image.h"
#include "microedition/lcdui/ImageArray.h"
#include "microedition/lcdui/LcduiWindow.h"

using namespace javax::microedition::lcdui;
using namespace qcl::lang;

namespace {

class ImageWindow : public LcduiWindowTest { };

TEST_F(ImageWindow, FilesLoadWithTheirSizeAndMissingOnesGiveNull)
{
    ASSERT_TRUE(
        writePng(folder + "/picture.png", 300, 200, std::vector<Rgba>(300 * 200, Rgba { 1, 2, 3, 255 })));
    ImagePtr image = Image::createImage(DStringPtr(resourceName("picture.png").c_str()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image->getWidth(), 300);
    EXPECT_EQ(image->getHeight(), 200);
    // The texture is wider than the picture: 300 is rounded up to 512, the next power of two,
    // while getWidth still gives 300.
    EXPECT_EQ(image->surface->textureWidth, 512);

    // Resource names: one leading "/" is dropped and the rest is taken beside the program.
    ImagePtr tile = Image::createImage(DStringPtr("/res/pc/tile.png"));
    ASSERT_FALSE(tile.isNull());
    EXPECT_EQ(tile->getWidth(), 64);

    // Names out of the folder that holds res/ are refused, even when the file exists.
    const std::string outside = "/../tests/" + folderName + "/picture.png";
    const std::string absolute = "/" + folder + "/picture.png";
    // The last name would resolve to the tile loaded above, yet it is refused: a .. inside the
    // path is enough, even when it leads back to the same place.
    const char* missing[]
        = { "/res/pc/none.png", "", "res/pc", outside.c_str(), absolute.c_str(), "/res/../res/pc/tile.png" };
    for (const char* name : missing)
        EXPECT_TRUE(Image::createImage(DStringPtr(name)).isNull()) << name;
    // A null string is an error of the caller and throws, unlike a name that finds nothing, which
    // gives a null image.
    EXPECT_THROW(Image::createImage(DStringPtr()), DNullPointerExceptionPtr);
    // A name longer than any path is refused, not copied.
    EXPECT_TRUE(Image::createImage(DStringPtr(std::string(9000, 'a').c_str())).isNull());
}

TEST(Image, MutableImagesHaveASizeButNoPicture)
{
    ImagePtr image = Image::createImage(40, 30);
    EXPECT_EQ(image->getWidth(), 40);
    EXPECT_EQ(image->getHeight(), 30);
    ASSERT_NE(image->surface, nullptr);
    EXPECT_EQ(image->surface->textureName, 0u);
    EXPECT_EQ(image->surface->alpha, 255);
}

TEST(Image, AnImageHasOneGraphicsOverItself)
{
    std::size_t count = 0;
    const DStaticUnit* units = javax::microedition::midpStaticUnits(&count);
    buildStaticUnits(units, count);
    {
        // These pointers live in an inner scope so that they are gone before releaseStaticUnits
        // runs below.
        ImagePtr image = Image::createImage(40, 30);
        GraphicsPtr first = image->getGraphics();
        GraphicsPtr second = image->getGraphics();
        EXPECT_EQ(first.get(), second.get());
        EXPECT_EQ(first->target.get(), image.get());
        EXPECT_EQ(first->getClipWidth(), 40);
        EXPECT_EQ(first->getClipHeight(), 30);
        ImageArrayPtr images(new ImageArray(2));
        images->data[1] = image;
        EXPECT_EQ(images->get(1).get(), image.get());
        EXPECT_TRUE(images->get(0).isNull());
    }
    // The image and its Graphics keep each other until the statics are released.
    releaseStaticUnits(units, count);
}

TEST(Image, ClassRecordsNameTheMidpClasses)
{
    std::size_t count = 0;
    const DStaticUnit* units = javax::microedition::midpStaticUnits(&count);
    buildStaticUnits(units, count);
    const struct {
        DObject* object;
        const char* name;
    } cases[] = { { new Image(), "javax.microedition.lcdui.Image" },
        { new Graphics(), "javax.microedition.lcdui.Graphics" } };
    for (const auto& c : cases) {
        // The table holds raw pointers, so held takes over the object here. Both held and made are
        // dropped at the end of each turn, before the statics are released.
        DObjectPtr held(c.object);
        ASSERT_NE(held->getClass(), nullptr);
        EXPECT_STREQ(held->getClass()->getName()->toCString(), c.name);
        DObjectPtr made(held->getClass()->factory());
        EXPECT_EQ(made->getClass(), held->getClass());
    }
    releaseStaticUnits(units, count);
}

} // namespace
