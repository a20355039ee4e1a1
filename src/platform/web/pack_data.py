#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the picture files into the one bundle the page loads (page.js unpacks it):
# count:u32, then for each file its name length:u16, name, size:u32 and bytes,
# little-endian.  pack_data.py OUT FILE...
import os
import struct
import sys

out, files = sys.argv[1], sorted(sys.argv[2:])
parts = [struct.pack('<I', len(files))]
for path in files:
    name = os.path.basename(path).encode()
    with open(path, 'rb') as f:
        data = f.read()
    parts += [struct.pack('<H', len(name)), name, struct.pack('<I', len(data)), data]
with open(out + '.part', 'wb') as f:
    f.write(b''.join(parts))
os.replace(out + '.part', out)
