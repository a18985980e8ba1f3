// The pictures of the drive and folder rows, the plain ones or those of the
// new shell's look, by kind.
#pragma once

#include "BitmapWin.h"

// Kind 0..2: closed, open and current folder.
const TBitmap& FolderImage(int kind);
// Kind 0..4: floppy, hard disk, network, CD-ROM, RAM disk.
const TBitmap& DriveImage(int kind);

// Draws `image` at the left of a row, vertically centred, the ground of
// the row showing through its transparent colour; returns its width.
int DrawRowImage(HDC dc, const TBitmap& image, int left, const RECT& row);
