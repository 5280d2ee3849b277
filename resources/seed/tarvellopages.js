/* Page by page printing of the order documents. The PDF converter calls tvloPaginate
   once the document is laid out, with the printable part of its page in millimetres:
   a "lines" table longer than its page goes on in page-sized tables, each on a new
   page under a copy of the heading rows ("is1") and of the "order_line" before the
   table. A row never splits unless it is longer than a page. */
function tvloPaginate(widthMm, heightMm) {
    // The converter lays the page out between 1.25 and 2 times the page width at
    // 100 pixels an inch, as wide as the document within those bounds, and cuts
    // pages of that width times the page's height over its width. A body of no
    // width of its own gets the narrowest, so its rows measure as they print.
    var body = document.body, root = document.documentElement;
    var minWidth = widthMm / 25.4 * 100 * 1.25;
    if (body.offsetWidth == 0) {
        var style = getComputedStyle(body);
        body.style.width = (minWidth - parseFloat(style.marginLeft) - parseFloat(style.marginRight)) + "px";
    }
    var layoutWidth = Math.min(Math.max(root.scrollWidth, minWidth), minWidth * 1.6);
    // The slack keeps a row off a page's last pixels, where rounding may cut it.
    var pageHeight = Math.floor(layoutWidth * heightMm / widthMm), slack = 8;
    function top(el) {
        return el.getBoundingClientRect().top + window.pageYOffset - parseFloat(getComputedStyle(el).marginTop);
    }
    // The top of the page that holds y: after the last forced page break above it,
    // whole pages on.
    function pageTop(y) {
        var breaks = document.querySelectorAll(".new_page"), origin = 0;
        for (var b = 0; b < breaks.length; ++b) {
            var t = top(breaks[b]);
            if (t <= y && t > origin && getComputedStyle(breaks[b]).pageBreakBefore == "always") origin = t;
        }
        return origin + Math.floor((y - origin) / pageHeight) * pageHeight;
    }
    function newPage(el) {
        el.className += " new_page";
        el.style.pageBreakBefore = "always";
    }
    // The columns of the first row, fixed: every piece of a table keeps the
    // widths, and so the row heights, of the whole.
    function fixColumns(table) {
        var cells = table.rows[0].cells, widths = [];
        for (var c = 0; c < cells.length; ++c) {
            var style = getComputedStyle(cells[c]);
            widths.push(cells[c].getBoundingClientRect().width - parseFloat(style.paddingLeft) -
                        parseFloat(style.paddingRight) - parseFloat(style.borderLeftWidth) -
                        parseFloat(style.borderRightWidth));
        }
        for (c = 0; c < cells.length; ++c) cells[c].style.width = widths[c] + "px";
        table.style.tableLayout = "fixed";
    }
    function split(table) {
        var rows = table.rows, heads = 0;
        while (heads < rows.length && (rows[heads].parentNode.tagName == "THEAD" || /\bis1\b/.test(rows[heads].className)))
            ++heads;
        var line = table.previousElementSibling;
        if (!line || !/\border_line\b/.test(line.className)) line = null;
        var start = line || table, end = pageTop(top(table)) + pageHeight - slack, i = heads;
        while (i < rows.length && rows[i].getBoundingClientRect().bottom + window.pageYOffset <= end) ++i;
        if (i == rows.length) return null;
        if (table.style.tableLayout != "fixed") {
            fixColumns(table);
            return table;
        }
        if (i == heads) {
            // Not one line fits under the headings: the table starts a new page, or,
            // at the top of a page already, its first line stands alone.
            if (!/\bnew_page\b/.test(start.className) && top(start) > pageTop(top(start))) {
                newPage(start);
                return table;
            }
            ++i;
            if (i == rows.length) return null;
        }
        var next = table.cloneNode(false), lines = document.createElement("tbody");
        next.appendChild(lines);
        for (var h = 0; h < heads; ++h) lines.appendChild(rows[h].cloneNode(true));
        while (rows.length > i) lines.appendChild(rows[i]);
        var copy = line ? line.cloneNode(true) : next;
        table.parentNode.insertBefore(next, table.nextSibling);
        if (line) table.parentNode.insertBefore(copy, next);
        newPage(copy);
        return next;
    }
    var tables = document.querySelectorAll("table.lines");
    for (var n = 0; n < tables.length; ++n)
        for (var table = tables[n]; table; table = split(table)) {}
}
