// The headless platform: virtual clock and scripted keys. (Being built.)
