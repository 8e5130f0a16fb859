/// @file
/// Pictures: PNG, JPEG and PDF files loaded by name and drawn scaled, and
/// optionally turned, into a rectangle of the current port.
///
/// A picture that failed to load is still a picture: it has no image, no
/// document and empty bounds, and drawing it draws nothing. Every loading
/// routine therefore returns a record, never null, and says why it failed
/// in one line on standard error, the file's path (escaped through
/// PlainText), ": " and the reason
/// ("/opt/game/Contents/Resources/ball.png: not a PNG image").
#pragma once

#include <cstdint>
#include <string>

#include "api/api.h"
#include "cg/cg.h"
#include "cg/cg_handles.h"
#include "draw/pintra.h"
#include "foundation/data.h"
#include "foundation/ref.h"
#include "pict/picture_kind.h"
#include "pict/read_data_file.h"

/// The picture record. For an image, `bounds` is top 0, left 0, bottom its
/// height and right its width in pixels; for a PDF picture it is the media box
/// of page 1. `pdfData` holds the file's bytes for as long as `pdfDocument`
/// reads from them (it is declared first, so it goes last). The record owns
/// one reference to each object it holds.
///
/// An image file NAME.EXT may have NAME@2x.EXT and NAME@3x.EXT beside it:
/// the same picture at two and three times its size, for ports with that
/// many device pixels per point. They are loaded with the image and kept in
/// `image2x` and `image3x` (absent without such a file); `bounds` stays the
/// size of `image`, and drawing into a rectangle covers the same rectangle
/// whichever image is drawn.
struct Picture {
  Rect bounds;                        ///< The picture's size; all 0 for one that failed.
  Ref<NSMutableData> pdfData;         ///< The PDF file's bytes; absent for an image.
  cg::ImageHandle image;              ///< The decoded image; absent for a PDF picture.
  cg::PDFDocumentHandle pdfDocument;  ///< The PDF document; absent for an image.
  cg::ImageHandle image2x;            ///< The image at twice the size, when there is one.
  cg::ImageHandle image3x;            ///< The image at three times the size, when there is one.
};
/// A picture, as the loading routines return it.
using PicHandle = Picture*;

/// Loads the picture file `name` (UTF-8). A name without a leading "/" is
/// looked up in the bundle's Contents/Resources folder, and the full path is
/// printed on standard output, one line. The kind is told by the last four
/// characters of the name (see PictureKindForName); PDF names go to
/// LoadPDFPictureResource and print no path. A name that is not UTF-8 prints
/// "No url!" on standard output and gives an empty picture. An image that
/// loads brings its @2x and @3x files along when they are there (see
/// DeviceScaleName): a missing one is the normal case and says nothing; one
/// that is there but fails, or is not exactly that many times the image's
/// size, is left out with one line on standard error, as any picture that
/// fails.
CAROMBLE_API PicHandle GetPicture(const std::string& name);

/// The name of the picture file for `scale` device pixels per point beside
/// `path`: "@2x" (for scale 2) inserted before the extension of the last
/// path component, or appended when that component has no extension:
/// "ball.png" gives "ball@2x.png", "dir.d/ab" gives "dir.d/ab@2x".
CAROMBLE_API std::string DeviceScaleName(const std::string& path, int scale);

/// Makes the resources folder the current directory (see Home), then loads
/// the PDF document `name` from there (relative names) or from its absolute
/// path.
CAROMBLE_API PicHandle LoadPDFPictureResource(const std::string& name);

/// Loads the PDF document at `path`, relative to the current directory. An
/// empty file, one that is not a PDF document or one without pages gives an
/// empty picture, with one line on standard error.
CAROMBLE_API PicHandle LoadPDFPicture(const std::string& path);

/// Makes the bundle's resources folder the process's current directory. When
/// the folder is known but cannot be entered, the program stops as TrelHome
/// does: one line on standard error, "cannot enter the resources folder "
/// followed by the folder, ": " and the reason, and exit status 74.
CAROMBLE_API void Home();

/// Draws `pic` into `r` of the current port, upright and scaled to fill it.
/// On a port whose surface has 2 or more device pixels per point the
/// picture's @2x image is drawn when it has one (its @3x one from 3), so a
/// rectangle of the image's size at whole points gets one image pixel on
/// each device pixel. The graphics state is left as it was found. Nothing
/// is drawn for a picture that failed, without a context, or into a
/// rectangle without area.
CAROMBLE_API void DrawPicture(PicHandle pic, Rect r);
/// The same, turned by `angle` degrees (clockwise on the screen) about
/// (h, v), after mirroring about the horizontal line through v.
CAROMBLE_API void DrawPicture(PicHandle pic, Rect r, double h, double v, double angle);
/// The same, and for a PDF picture page `page` counted from 1.
CAROMBLE_API void DrawPicture(PicHandle pic, Rect r, double h, double v, double angle,
                              std::int32_t page);

/// Draws page `page` of `doc` so that its media box fills `r`, clipped to the
/// page's crop box. Draws nothing for a missing page or an empty box.
CAROMBLE_API void DrawPDFDocument(CGContextRef context, CGRect r, CGPDFDocumentRef doc,
                                  std::int32_t page);

/// Frees a picture and the objects it holds. Nothing in the game frees its
/// pictures; tools and tests do.
CAROMBLE_API void KillPicture(PicHandle pic);
