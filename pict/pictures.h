// Pictures: PNG, JPEG and PDF files loaded by name and drawn scaled, and
// optionally turned, into a rectangle of the current port.
//
// A picture that failed to load is still a picture: it has no image, no
// document and empty bounds, and drawing it draws nothing. Every loading
// routine therefore returns a record, never null.
#pragma once

#include <cstdint>
#include <string>

#include "cg/cg.h"
#include "cg/cg_handles.h"
#include "draw/pintra.h"
#include "foundation/data.h"
#include "foundation/ref.h"
#include "pict/picture_kind.h"
#include "pict/read_data_file.h"

// The picture record. For an image, `bounds` is top 0, left 0, bottom its
// height and right its width in pixels; for a PDF picture it is the media box
// of page 1. `pdfData` holds the file's bytes for as long as `pdfDocument`
// reads from them (it is declared first, so it goes last). The record owns
// one reference to each object it holds.
//
// An image file NAME.EXT may have NAME@2x.EXT and NAME@3x.EXT beside it:
// the same picture at two and three times its size, for ports with that
// many device pixels per point. They are loaded with the image and kept in
// `image2x` and `image3x` (absent without such a file); `bounds` stays the
// size of `image`, and drawing into a rectangle covers the same rectangle
// whichever image is drawn.
struct Picture {
  Rect bounds;
  Ref<NSMutableData> pdfData;
  cg::ImageHandle image;
  cg::PDFDocumentHandle pdfDocument;
  cg::ImageHandle image2x;
  cg::ImageHandle image3x;
};
using PicHandle = Picture*;

// Loads the picture file `name` (UTF-8). A name without a leading "/" is
// looked up in the bundle's resources folder, and the full path is printed
// on standard output. The kind is told by the last four characters of the
// name (see PictureKindForName). An image that loads brings its @2x and @3x
// files along when they are there (see DeviceScaleName): a missing one is
// the normal case and says nothing; one that is there but fails, or is not
// exactly that many times the image's size, is left out with one line on
// standard error, as any picture that fails.
PicHandle GetPicture(const std::string& name);

// The name of the picture file for `scale` device pixels per point beside
// `path`: "@2x" (for scale 2) inserted before the extension of the last
// path component, or appended when that component has no extension:
// "ball.png" gives "ball@2x.png", "dir.d/ab" gives "dir.d/ab@2x".
std::string DeviceScaleName(const std::string& path, int scale);

// Makes the resources folder the current directory, then loads the PDF
// document `name` from there (relative names) or from its absolute path.
PicHandle LoadPDFPictureResource(const std::string& name);

// Loads the PDF document at `path`, relative to the current directory.
PicHandle LoadPDFPicture(const std::string& path);

// Makes the bundle's resources folder the process's current directory. When
// the folder is known but cannot be entered, the program stops with exit
// status 74, as TrelHome does.
void Home();

// Draws `pic` into `r` of the current port: upright and scaled to fill it;
// turned by `angle` degrees (clockwise on the screen) about (h, v), after
// mirroring about the horizontal line through v; and, for a PDF picture,
// page `page` counted from 1. On a port whose surface has 2 or more device
// pixels per point the picture's @2x image is drawn when it has one (its
// @3x one from 3), so a rectangle of the image's size at whole points gets
// one image pixel on each device pixel. The graphics state is left as it
// was found.
void DrawPicture(PicHandle pic, Rect r);
void DrawPicture(PicHandle pic, Rect r, double h, double v, double angle);
void DrawPicture(PicHandle pic, Rect r, double h, double v, double angle, std::int32_t page);

// Draws page `page` of `doc` so that its media box fills `r`, clipped to the
// page's crop box. Draws nothing for a missing page or an empty box.
void DrawPDFDocument(CGContextRef context, CGRect r, CGPDFDocumentRef doc, std::int32_t page);

// Frees a picture and the objects it holds. Nothing in the game frees its
// pictures; tools and tests do.
void KillPicture(PicHandle pic);
