#!/usr/bin/env python3
"""Checks of the HTML reports for the end-to-end tests.

check_html.py page.html
    Parses the page strictly as HTML5 (html5lib; exit 2 when it is not
    installed) and prints one JSON object: the summary table's values,
    the number of SVG charts and bars, of tables and their rows, and the
    rows that stand out: their class, first cell and what is in bold.
check_html.py --png shot.png
    Prints the share of the screenshot's pixels that are not white.
"""
import json
import struct
import sys
import zlib


def page_facts(name):
    try:
        import html5lib
    except ImportError:
        sys.exit(2)
    with open(name, 'rb') as f:
        parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
        doc = parser.parse(f)
    svg = '{http://www.w3.org/2000/svg}'
    summary = {}
    for table in doc.iter('table'):
        if table.get('class') == 'summary':
            for row in table.iter('tr'):
                key = row.find('th').text
                value = row.find('td').text or ''
                summary[key] = value
    marked = []
    for row in doc.iter('tr'):
        if row.get('class'):
            cells = row.findall('td')
            bold = [b.text for b in row.iter('strong')]
            marked.append([row.get('class'), cells[0].text if cells else None, bold])
    charts = doc.findall('.//' + svg + 'svg')
    tables = doc.findall('.//table')
    return {
        'title': doc.find('.//title').text,
        'summary': summary,
        'charts': len(charts),
        'bars': sum(len(c.findall('.//' + svg + 'rect')) for c in charts),
        'tables': len(tables),
        'rows': [len(t.findall('./tbody/tr')) for t in tables],
        'marked': marked,
    }


def non_white_share(name):
    with open(name, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'no PNG file'
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (2, 6), 'unexpected PNG layout'
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    other = 0
    i = 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[x] = (line[x] + pred) & 255
        for x in range(0, stride, bpp):
            if line[x] < 240 or line[x + 1] < 240 or line[x + 2] < 240:
                other += 1
        prev = line
    return other / (width * height)


if __name__ == '__main__':
    if sys.argv[1] == '--png':
        print('%.4f' % non_white_share(sys.argv[2]))
    else:
        print(json.dumps(page_facts(sys.argv[1]), sort_keys=True))
