/*
 * Maps visual states to strip frames, and frames to row bands.
 */
#include "ui/SkinFrames.h"

int CheckBoxFrame(int visualState) {
    switch (visualState) {
        case 4: return 0;
        case 5: return 1;
        case 6: return 2;
        case 1: return 3;
        case 2: return 4;
        case 3: return 5;
        default: return 0;
    }
}

int ButtonFrame(int visualState) { return visualState >= 1 && visualState <= 4 ? visualState - 1 : 0; }

FrameBand FrameRows(int imageHeight, int frameCount, int frame) {
    // For example, a 90-row strip of 6 frames gives 15 rows each, and frame 3 starts at row 45.
    const int height = frameCount > 0 ? imageHeight / frameCount : 0;
    return {frame * height, height};
}
