import { memo, useCallback, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { useEditorSettings } from '../body/useEditorSettings';
import { firstMatchFrom } from './findMatches';
import { FindBar } from './FindBar';
import { lineCountOf, lineNumberOf, rowAt, rowRange, rowText, type LineRows } from './lineRows';
import { markRuns, type MarkRange } from './markRuns';
import { drawnWindow, scrollHeightOf, scrollTopFor, type ScrollGeometry } from './rowWindow';
import { tintLine } from './tintLine';
import { useFind, type FindState } from './useFind';
import { useLineRows } from './useLineRows';
import './lineViewer.css';
import './response.css';

interface LineViewerProps {
  body: string;
  size: 'compact' | 'large';
}

// The body as numbered, tinted lines; only the rows in view are drawn.
export function LineViewer({ body, size }: LineViewerProps) {
  const { model, rows } = useLineRows(body);
  const { fontSize, wordWrap } = useEditorSettings();
  const scrollRef = useRef<HTMLDivElement>(null);
  const topOffset = useRef(0);
  const { find, open, close, setQuery, move } = useFind(model, () => topOffset.current);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key.toLowerCase() !== 'f' || !(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return;
    // The viewer's own find, not the sidebar's search field nor the browser's.
    event.preventDefault();
    event.stopPropagation();
    // Also while a large body is still being formatted: the worker answers the search once the
    // formatting is done, and the current match is brought into view when the lines arrive.
    open();
  };

  const closeFind = () => {
    close();
    scrollRef.current?.focus();
  };

  return (
    <div
      className={`line-viewer line-viewer-${size}${wordWrap ? ' line-viewer-wrap' : ''}`}
      style={{ fontSize }}
      data-testid="response-body"
      onKeyDown={onKeyDown}
    >
      {find.open && (
        <FindBar
          query={find.query}
          onQuery={setQuery}
          total={find.query === '' ? null : (find.matches?.length ?? null)}
          current={find.current}
          onMove={move}
          onClose={closeFind}
          focusSignal={find.focusSignal}
        />
      )}
      {rows.state === 'formatting' && (
        <div className="lv-formatting" role="status">
          <span className="lv-spinner" aria-hidden="true" />
          Formatting…
        </div>
      )}
      <RowScroller
        rows={rows.state === 'ready' ? rows.rows : rows.preview}
        fontSize={fontSize}
        wordWrap={wordWrap}
        find={find}
        scrollRef={scrollRef}
        onTopOffset={(offset) => {
          topOffset.current = offset;
        }}
      />
    </div>
  );
}

interface RowScrollerProps {
  rows: LineRows;
  fontSize: number;
  wordWrap: boolean;
  find: FindState;
  scrollRef: React.RefObject<HTMLDivElement | null>;
  onTopOffset: (offset: number) => void;
}

function RowScroller({ rows, fontSize, wordWrap, find, scrollRef, onTopOffset }: RowScrollerProps) {
  const rowHeight = Math.round(fontSize * 1.6);
  const [viewport, setViewport] = useState({ width: 0, height: 0 });
  const [scrollTop, setScrollTop] = useState(0);
  // Measured heights of wrapped rows; they depend on the width and the font size.
  const heights = useRef(new Map<number, number>());
  const heightsSum = useRef(0);
  const [, setMeasured] = useState(0);
  const rowsRef = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const element = scrollRef.current;
    if (!element) return undefined;
    setViewport({ width: element.clientWidth, height: element.clientHeight });
    if (typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(() => setViewport({ width: element.clientWidth, height: element.clientHeight }));
    observer.observe(element);
    return () => observer.disconnect();
  }, [scrollRef]);

  useLayoutEffect(() => {
    heights.current = new Map();
    heightsSum.current = 0;
  }, [viewport.width, fontSize, wordWrap, rows]);

  // Another body starts at its top.
  useLayoutEffect(() => {
    if (scrollRef.current) scrollRef.current.scrollTop = 0;
    setScrollTop(0);
  }, [rows, scrollRef]);

  // Wrapped rows are mapped onto the scroll range by their average measured height, so that a
  // body of a few very tall rows still scrolls through all of them.
  const measuredAverage = heights.current.size > 0 ? heightsSum.current / heights.current.size : rowHeight;
  const geometry: ScrollGeometry = {
    rowCount: rows.rowCount,
    rowHeight: wordWrap ? Math.max(rowHeight, measuredAverage) : rowHeight,
    viewportHeight: Math.max(viewport.height, rowHeight),
  };
  const heightOf = (row: number) => (wordWrap ? (heights.current.get(row) ?? rowHeight) : rowHeight);
  const drawn = drawnWindow(scrollTop, geometry, heightOf);
  onTopOffset(rows.starts[drawn.first] ?? 0);

  // Wrapped rows take the height their text needs; measure the drawn ones and draw again when
  // the estimate was off.
  useLayoutEffect(() => {
    if (!wordWrap || !rowsRef.current) return;
    let changed = false;
    for (const element of Array.from(rowsRef.current.children) as HTMLElement[]) {
      const row = Number(element.dataset.row);
      const height = element.offsetHeight;
      const known = heights.current.get(row);
      if (known !== height) {
        heightsSum.current += height - (known ?? 0);
        heights.current.set(row, height);
        changed = true;
      }
    }
    if (changed) setMeasured((count) => count + 1);
  });

  // The current match: bring its row into view, then its mark.
  const matches = find.open ? find.matches : null;
  const currentOffset = matches && matches.length > 0 ? matches[find.current] : null;
  useLayoutEffect(() => {
    const element = scrollRef.current;
    if (currentOffset === null || !element) return;
    const row = rowAt(rows, currentOffset);
    if (row < drawn.first + 1 || row > drawn.last - 1) {
      const target = scrollTopFor(Math.max(0, row - Math.floor(geometry.viewportHeight / geometry.rowHeight / 3)), geometry);
      element.scrollTop = target;
      setScrollTop(target);
    }
    // Only a new current match moves the view.
  }, [currentOffset, rows]);
  // Sideways only; scrollIntoView would move every scrollable ancestor of the page as well.
  useLayoutEffect(() => {
    const element = scrollRef.current;
    const mark = rowsRef.current?.querySelector('.lv-mark-current');
    if (!element || !mark) return;
    const box = mark.getBoundingClientRect();
    const view = element.getBoundingClientRect();
    const gutter = element.querySelector('.lv-gutter')?.getBoundingClientRect().width ?? 0;
    if (box.left < view.left + gutter) element.scrollLeft -= view.left + gutter - box.left + 24;
    else if (box.right > view.right) element.scrollLeft += box.right - view.right + 24;
  }, [currentOffset, drawn.first, scrollRef]);

  const gutterChars = String(lineCountOf(rows)).length;
  const queryLength = find.query.length;
  const drawnRows = [];
  for (let row = drawn.first; row <= drawn.last; row++) {
    const [from, to] = rowRange(rows, row);
    let ranges: MarkRange[] = NO_RANGES;
    if (matches && queryLength > 0) {
      for (let index = firstMatchFrom(matches, from - queryLength + 1); index < matches.length && matches[index] < to; index++) {
        if (ranges === NO_RANGES) ranges = [];
        ranges.push({ from: matches[index] - from, to: matches[index] - from + queryLength, current: index === find.current });
      }
    }
    const continued = row > 0 && lineNumberOf(rows, row - 1) === lineNumberOf(rows, row);
    drawnRows.push(
      <Row key={row} row={row} number={continued ? '' : String(lineNumberOf(rows, row))} text={rowText(rows, row)} ranges={ranges} height={wordWrap ? undefined : rowHeight} />,
    );
  }

  const onScroll = useCallback(() => {
    if (scrollRef.current) setScrollTop(scrollRef.current.scrollTop);
  }, [scrollRef]);

  const spacer = scrollHeightOf(geometry) - geometry.viewportHeight;
  return (
    <div ref={scrollRef} className="lv-scroll" tabIndex={0} onScroll={onScroll} role="document" aria-label="Response body">
      <div className="lv-window" style={{ height: geometry.viewportHeight, ['--lv-gutter' as string]: `${gutterChars}ch`, ['--lv-line' as string]: `${rowHeight}px` }}>
        <div ref={rowsRef} className="lv-rows" style={{ transform: `translateY(${drawn.offset}px)` }}>
          {drawnRows}
        </div>
      </div>
      {spacer > 0 && <div style={{ height: spacer }} aria-hidden="true" />}
    </div>
  );
}

const NO_RANGES: MarkRange[] = [];

interface RowProps {
  row: number;
  number: string;
  text: string;
  ranges: MarkRange[];
  height: number | undefined;
}

const Row = memo(function Row({ row, number, text, ranges, height }: RowProps) {
  const pieces = useMemo(() => markRuns(tintLine(text), ranges), [text, ranges]);
  return (
    <div className="lv-row" data-row={row} style={height === undefined ? undefined : { height }}>
      <span className="lv-gutter" aria-hidden="true">
        {number}
      </span>
      <span className="lv-text">
        {pieces.map((piece, index) => {
          const className = `lv-t-${piece.kind}${piece.mark === 'none' ? '' : piece.mark === 'current' ? ' lv-mark lv-mark-current' : ' lv-mark'}`;
          return (
            <span key={index} className={className}>
              {piece.text}
            </span>
          );
        })}
      </span>
    </div>
  );
});
