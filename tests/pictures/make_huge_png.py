#!/usr/bin/env python3
"""Writes a real, well-formed PNG of 30000 x 30000 one-bit grey pixels (all black) to the path
given: about 110 kB on disk, 3.6 GB once decoded to 32-bit pixels."""
import struct
import sys
import zlib

SIDE = 30000


def chunk(kind, data):
    return (struct.pack('>I', len(data)) + kind + data +
            struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))


def main(path):
    row = bytes(1 + (SIDE + 7) // 8)  # filter byte 0, then the packed pixels
    packer = zlib.compressobj(9)
    body = b''.join(packer.compress(row) for _ in range(SIDE)) + packer.flush()
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', SIDE, SIDE, 1, 0, 0, 0, 0)))
        f.write(chunk(b'IDAT', body))
        f.write(chunk(b'IEND', b''))


if __name__ == '__main__':
    main(sys.argv[1])
