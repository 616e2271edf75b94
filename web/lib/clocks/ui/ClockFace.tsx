// One clock drawn in its design: digits inside a ringed face, or an analog dial with hands.
import { useId } from 'react';
import { Text, View } from 'react-native';
import { useKitShade } from '../../kit/appShade';
import { HANDS, faceLook, handAngles, paintColor, stopsOf, type FaceLook, type Paint } from './designs';

export interface FaceTime {
  h: number;
  m: number;
  s: number;
}

function Gradient({ id, stops, diagonal = true }: { id: string; stops: readonly [string, number][]; diagonal?: boolean }) {
  return (
    <linearGradient id={id} x1="0" y1="0" x2={diagonal ? '1' : '0'} y2="1">
      {stops.map(([c, at], i) => (
        <stop key={i} offset={at} stopColor={c} />
      ))}
    </linearGradient>
  );
}

function useFaceLook(design: number): FaceLook {
  const shade = useKitShade();
  return faceLook(design, { main: shade.gradient?.[0] ?? shade.main, ink: shade.ink });
}

function paintRef(p: Paint, id: string): string {
  return stopsOf(p) ? `url(#${id})` : p;
}

function FaceDefs({ look, ids }: { look: FaceLook; ids: { face: string; letters: string; hands: string } }) {
  const faceStops: [string, number][] = look.face.length > 1 ? look.face.map((c, i) => [c, i / (look.face.length - 1)]) : [];
  const letters = stopsOf(look.letters);
  const hands = stopsOf(look.hands);
  return (
    <defs>
      {faceStops.length > 0 && <Gradient id={ids.face} stops={faceStops} />}
      {letters && <Gradient id={ids.letters} stops={letters} />}
      {hands && <Gradient id={ids.hands} stops={hands} />}
    </defs>
  );
}

function Marks({ color, inner }: { color: string; inner: number }) {
  return (
    <g>
      {Array.from({ length: 60 }, (_, i) => {
        const major = i % 5 === 0;
        const len = major ? 44 : 20;
        return (
          <rect key={i} x={512 - (major ? 7 : 3)} y={512 - inner} width={major ? 14 : 6} height={len} rx={3} fill={color}
            opacity={major ? 1 : 0.7} transform={`rotate(${i * 6} 512 512)`} />
        );
      })}
    </g>
  );
}

function Hand({ angle, length, width, paint }: { angle: number; length: number; width: number; paint: string }) {
  return <rect x={512 - width / 2} y={512 - length} width={width} height={length + width} rx={width / 2} fill={paint} transform={`rotate(${angle} 512 512)`} />;
}

export function AnalogDial({ design, time, size, label }: { design: number; time: FaceTime; size: number; label: string }) {
  const look = useFaceLook(design);
  const uid = useId().replace(/:/g, '');
  const ids = { face: `f${uid}`, letters: `l${uid}`, hands: `h${uid}` };
  const a = handAngles(time.h, time.m, time.s);
  const fill = look.face.length > 1 ? `url(#${ids.face})` : look.face[0];
  const letters = paintRef(look.letters, ids.letters);
  const hands = paintRef(look.hands, ids.hands);
  return (
    <View role="img" aria-label={label} style={{ width: size, height: size }}>
      <svg viewBox="0 0 1024 1024" width={size} height={size} aria-hidden>
        <FaceDefs look={look} ids={ids} />
        <circle cx={512} cy={512} r={500} fill={fill} />
        <Marks color={look.marks} inner={470} />
        {Array.from({ length: 12 }, (_, i) => {
          const n = i === 0 ? 12 : i;
          const rad = (i * 30 * Math.PI) / 180;
          return (
            <text key={i} x={512 + 345 * Math.sin(rad)} y={512 - 345 * Math.cos(rad) + 31} textAnchor="middle" fontSize={88} fontWeight={600}
              fontFamily="system-ui, sans-serif" fill={letters}>
              {n}
            </text>
          );
        })}
        <Hand angle={a.hour} length={HANDS.hour.length} width={HANDS.hour.width} paint={hands} />
        <Hand angle={a.minute} length={HANDS.minute.length} width={HANDS.minute.width} paint={hands} />
        <Hand angle={a.second} length={HANDS.second.length} width={HANDS.second.width} paint={look.marks} />
        <circle cx={512} cy={512} r={HANDS.hub} fill={hands} />
      </svg>
    </View>
  );
}

export function DigitalFace({ design, text, size, label, sub }: { design: number; text: string; size: number; label: string; sub?: string }) {
  const look = useFaceLook(design);
  const uid = useId().replace(/:/g, '');
  const ids = { face: `f${uid}`, letters: `l${uid}`, hands: `h${uid}` };
  const fill = look.face.length > 1 ? `url(#${ids.face})` : look.face[0];
  const digits = Math.max(4, text.length);
  return (
    <View role="img" aria-label={label} style={{ width: size, height: size, alignItems: 'center', justifyContent: 'center' }}>
      <svg viewBox="0 0 1024 1024" width={size} height={size} aria-hidden style={{ position: 'absolute', left: 0, top: 0 }}>
        <FaceDefs look={look} ids={ids} />
        <circle cx={512} cy={512} r={500} fill={fill} />
        <circle cx={512} cy={512} r={455} fill="none" stroke={paintRef(look.letters, ids.letters)} strokeWidth={14} />
        <Marks color={look.marks} inner={430} />
      </svg>
      <Text style={{ fontSize: Math.round((size * 1.25) / digits), fontWeight: '600', color: paintColor(look.letters), fontVariant: ['tabular-nums'], direction: 'ltr' } as never}>
        {text}
      </Text>
      {sub ? <Text style={{ fontSize: Math.max(11, size / 16), color: paintColor(look.letters), opacity: 0.85 }}>{sub}</Text> : null}
    </View>
  );
}
