#pragma once

struct WindowSize {
    int width;
    int height;
};

// The window for a frame on a desktop of the given usable size: the frame itself when it
// fits, else scaled down, keeping its shape, to leave room for the window's title bar.
// A desktop of unknown size (0) takes the frame as it is.
WindowSize fitWindow(int frameWidth, int frameHeight, int desktopWidth, int desktopHeight);
