export default function App() {
  return <main>Lumotern</main>;
}
