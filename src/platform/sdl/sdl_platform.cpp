// The SDL2 platform: window, input and audio. (Being built.)
