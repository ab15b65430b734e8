const REFLECTED_POLYNOMIAL = 0xedb88320;

/** The standard CRC-32 (ISO-HDLC), unsigned. */
export function crc32Bytes(bytes: Iterable<number>): number {
  let register = 0xffffffff;
  for (const byte of bytes) {
    register ^= byte;
    for (let bit = 0; bit < 8; bit++) {
      register = register & 1 ? (register >>> 1) ^ REFLECTED_POLYNOMIAL : register >>> 1;
    }
  }
  return ~register >>> 0;
}
