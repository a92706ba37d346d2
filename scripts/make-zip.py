#!/usr/bin/env python3
"""Writes a zip whose bytes follow from its entries alone: the entries in the order given,
each stamped with one time, with the same attributes and the same compression, so that
two releases of one commit are the same file.

usage: make-zip.py OUT.zip EPOCH NAME=FILE [NAME=FILE...]
  EPOCH  seconds since 1970 (SOURCE_DATE_EPOCH), the time every entry carries: from
         315532800 (1980-01-01) to 4102444799 (2099-12-31)
"""
import sys
import time
import zipfile

# A zip's times are MS-DOS times, which begin in 1980; the release takes times up to the
# end of 2099 (scripts/release.sh), and so does this script: a time it cannot write as it
# is is refused, never moved.
EPOCH_FIRST = 315532800  # 1980-01-01 00:00:00 UTC
EPOCH_LAST = 4102444799  # 2099-12-31 23:59:59 UTC


def entry_info(name, epoch):
    # DOS times carry no zone: UTC is the reading every machine that builds agrees on.
    info = zipfile.ZipInfo(name, date_time=time.gmtime(epoch)[:6])
    info.compress_type = zipfile.ZIP_DEFLATED
    # Made on "Unix": Info-ZIP's unzip reads the name of an entry made on MS-DOS as code
    # page 437 and converts it, UTF-8 flag or not, which garbles the guide's name. The
    # attributes are fixed, never the file's on the building machine: a plain file,
    # rw-r--r--, and the MS-DOS archive bit that tools on Windows read.
    info.create_system = 3
    info.external_attr = (0o100644 << 16) | 0x20
    if not name.isascii():
        # Bit 11: the name is UTF-8. zipfile sets it itself for such a name; it is set here
        # as well so that the guide's Chinese name never depends on that.
        info.flag_bits |= 0x800
    return info


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__.strip())
    out, epoch, entries = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not (epoch.isascii() and epoch.isdigit() and EPOCH_FIRST <= int(epoch) <= EPOCH_LAST):
        sys.exit("make-zip: EPOCH must be whole seconds from %d to %d: %r" % (EPOCH_FIRST, EPOCH_LAST, epoch))
    epoch = int(epoch)
    with zipfile.ZipFile(out, "w") as archive:
        for entry in entries:
            name, sep, path = entry.partition("=")
            if not sep or not name or not path:
                sys.exit("make-zip: not NAME=FILE: %s" % entry)
            with open(path, "rb") as f:
                data = f.read()
            archive.writestr(entry_info(name, epoch), data, compresslevel=9)


if __name__ == "__main__":
    main()
