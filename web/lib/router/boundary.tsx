// Catches a screen that fails while drawing and shows the recovery page in
// its place; "retry" draws the screen again. The layouts and hosts around it
// stay mounted.
import { Component, type ComponentType, type ReactNode } from 'react';
import { useLocation } from 'react-router';

export interface ErrorBoundaryProps {
  error: Error;
  retry: () => void;
}
export type BoundarySource = () => Promise<ComponentType<ErrorBoundaryProps> | null>;

interface Props {
  resolve: BoundarySource;
  resetKey: string;
  children?: ReactNode;
}
interface State {
  error: Error | null;
  Fallback: ComponentType<ErrorBoundaryProps> | null;
  round: number;
  resetKey: string;
}

function asError(e: unknown): Error {
  if (e instanceof Error) return e;
  return new Error(typeof e === 'string' ? e : String(e));
}

class Boundary extends Component<Props, State> {
  state: State = { error: null, Fallback: null, round: 0, resetKey: this.props.resetKey };
  private alive = true;

  static getDerivedStateFromError(e: unknown): Partial<State> {
    return { error: asError(e) };
  }

  static getDerivedStateFromProps(props: Props, state: State): Partial<State> | null {
    // Leaving the failed address clears the failure.
    if (props.resetKey !== state.resetKey) return { resetKey: props.resetKey, error: null };
    return null;
  }

  componentDidMount(): void {
    this.props.resolve().then(
      (Fallback) => {
        if (this.alive && Fallback) this.setState({ Fallback });
      },
      () => {},
    );
  }

  componentWillUnmount(): void {
    this.alive = false;
  }

  retry = (): void => {
    this.setState((s) => ({ error: null, round: s.round + 1 }));
  };

  render(): ReactNode {
    const { error, Fallback, round } = this.state;
    if (error) return Fallback ? <Fallback error={error} retry={this.retry} /> : null;
    return <RoundKey key={round}>{this.props.children}</RoundKey>;
  }
}

function RoundKey({ children }: { children?: ReactNode }) {
  return <>{children}</>;
}

export function ScreenBoundary({ resolve, children }: { resolve: BoundarySource; children?: ReactNode }) {
  const loc = useLocation();
  return (
    <Boundary resolve={resolve} resetKey={loc.pathname + loc.search}>
      {children}
    </Boundary>
  );
}
