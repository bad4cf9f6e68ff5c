// Which band of a skin strip a control shows: the frame for a visual state, and the rows
// of that frame.
#pragma once

// Check box states: 1..3 checked normal/over/pressed, 4..6 unchecked normal/over/pressed.
// Frames 0..2 are unchecked normal/over/pressed, 3..5 checked. Any other state: frame 0.
int CheckBoxFrame(int visualState);

// Button states 1..4 (normal, over, pressed, disabled) show frames 0..3; any other: 0.
int ButtonFrame(int visualState);

constexpr int kCheckBoxFrameCount = 6;

// Rows of frame `frame` in a strip of `imageHeight` rows holding `frameCount` frames:
// bands of imageHeight / frameCount rows (integer division), stacked from the top.
struct FrameBand {
    int top;
    int height;
};
FrameBand FrameRows(int imageHeight, int frameCount, int frame);
